#include "mainwindow/Cierre.h"

#include "core/ErrorRegistro.h"
#include "data/Bd.h"
#include "data/CuentaRetenida.h"
#include "data/Sesion.h"

namespace mainwindow
{

bool CierreGuardado::consultar() const
{
    for (const Pregunta &p : m_preguntas)
        if (p && !p())
            return false;
    return true;
}

bool escribirPreferenciaImpCentro(const data::Sesion &s, QWidget *ventana)
{
    if (s.soloLectura() || s.ZUVGLvConexionDatos.isEmpty())
        return true;
    // The signed-in account's own row, as read: one renamed and replaced
    // elsewhere meanwhile keeps its preference.
    data::Conexion c(s.ZUVGLvConexionDatos);
    const data::ResultadoBd r =
        c.abierta() ? data::cuentaSesion().actualizar(
                          c, QStringLiteral("KXpreferenciaPrescripcionesImpCentro = ?"),
                          {s.ZUVGLvPrefPrescripcionesImpCentro})
                    : data::ResultadoBd{false, {}, -1, {}, c.error()};
    if (!r.ok) {
        core::proErrorRegistrar(r.error, "APLwAPP", "Form_Unload", ventana, false);
        return false;
    }
    return true;
}

} // namespace mainwindow
