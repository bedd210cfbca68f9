#pragma once

#include "core/VentanaSecundaria.h"

class QFrame;
class QLabel;
class QLineEdit;

namespace ui
{
class BotonPlano;
class Rejilla;
} // namespace ui

namespace documents
{

// The ICD-10 lookup: searches table CIE10 of the reference store by code or
// description and hands the chosen diagnosis back as "<description> (<code>)"
// in ZUVLCvKX_DOCS_Insertar, or puts it on the clipboard with Ctrl+C.
class ZUVwRefCIE10 : public core::VentanaSecundaria
{
    Q_OBJECT

public:
    // Before opening: the caption of the field that receives the diagnosis
    // ("" looks up only).
    static void pedirDiagnosticoPara(const QString &campo);
    // After closing: the diagnosis when the insert button closed the window,
    // "" any other way.
    static QString diagnosticoInsertado();

    explicit ZUVwRefCIE10(QWidget *padre = nullptr);
    // Makes it the launcher's window code 17; called once at start-up.
    static void registrar();

    // Fills the list for a (trimmed) search text; "" does nothing.
    void proBuscarDx_proPUT_LoadListado(const QString &inBuscar);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void buscarPulsado();
    void insertar();
    // The selected result as handed back, "" when no result is selected.
    QString diagnosticoSeleccionado() const;

    QLabel *Label1 = nullptr;
    QFrame *ItemBorde = nullptr;
    QLineEdit *ItemText = nullptr;
    ui::BotonPlano *ItemBoton = nullptr;
    QFrame *ListadoFRM = nullptr;
    ui::Rejilla *Listado = nullptr;
    QFrame *ListadoBorde = nullptr;
    ui::BotonPlano *BotonInsertar = nullptr;

    bool m_hayResultados = false;
    // The field's caption going in, the diagnosis coming out.
    static QString ZUVLCvKX_DOCS_Insertar;
};

} // namespace documents
