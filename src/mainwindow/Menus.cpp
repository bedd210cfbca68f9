#include "mainwindow/Menus.h"

#include <QStringList>

namespace mainwindow
{

void ControlDesplegables::alCerrar(int codigo, std::function<void()> accion)
{
    m_cierres.insert(codigo, std::move(accion));
}

void ControlDesplegables::cerrar()
{
    const int codigo = m_codigo;
    // The code is cleared first so that a closing action that opens or closes
    // something else sees a consistent state.
    m_codigo = Ninguno;
    const auto it = m_cierres.constFind(codigo);
    if (it != m_cierres.constEnd() && *it)
        (*it)();
}

bool ControlDesplegables::alternar(int codigo, const std::function<bool()> &visible,
                                   const std::function<void(bool)> &mostrar, bool cerrarOtros)
{
    const bool estaba = visible();
    if (cerrarOtros && m_codigo != Ninguno)
        cerrar();
    const bool ahora = !estaba;
    mostrar(ahora);
    m_codigo = ahora ? codigo : Ninguno;
    return ahora;
}

} // namespace mainwindow
