#pragma once

#include "admin/VentanaCatalogo.h"

namespace admin
{

// The payers window (window code 5): the catalogue `Entidades`, with the
// fixed row "Particular" shown but never changed.
class ZUVwEntidades : public VentanaCatalogo
{
    Q_OBJECT

public:
    explicit ZUVwEntidades(QWidget *padre = nullptr);

    static ParametrosCatalogo parametros();
    // Makes it the launcher's window code 5, opened only with the payers' access right.
    static void registrar();

protected:
    Derechos derechos() const override;
    void inicializarPropio() override;
    void llenar(const QSqlRecord &registro) override;
    bool validarPropio() override;
    QString protegido(bool eliminando) const override;
    data::ResultadoBd escribir(data::Conexion &c) override;
    data::ResultadoBd borrar(data::Conexion &c, const data::FilaRetenida &fila) override;
    QString claveGuardada() const override;

private:
    void construir();
    QStringList textos() const;
};

} // namespace admin
