#pragma once

#include "core/PanelInicioSesion.h"
#include "data/Bd.h"

class QPlainTextEdit;

namespace core
{

// The connection-failure panel `mConectarEr_Frame`: what may be wrong with
// the network or the main PC, the store's own error text, and the road to a
// backup copy.
class PanelConexionError : public PanelInicioSesion
{
    Q_OBJECT

public:
    explicit PanelConexionError(QWidget *padre);

    // The error's description, number and source in the detail box.
    void mostrarError(const data::ErrorBd &error);

Q_SIGNALS:
    // "Continuar con un respaldo" was pressed.
    void continuarConRespaldo();

private:
    BordeCampo *m_bordeError;
    QPlainTextEdit *m_errorDetalle;
};

} // namespace core
