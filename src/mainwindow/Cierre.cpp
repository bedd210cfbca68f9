#include "mainwindow/Cierre.h"

#include "core/ErrorRegistro.h"
#include "data/Bd.h"
#include "data/CuentaRetenida.h"
#include "data/Sesion.h"

#include <QSqlRecord>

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
    // The session then holds the row as now stored: a closing stopped
    // afterwards leaves the next write over it possible.
    QSqlRecord escrita;
    data::ErrorBd error;
    const bool ok = data::Bd::transaccion(
        s.ZUVGLvConexionDatos,
        [&](data::Conexion &c) {
            data::ResultadoBd r = data::cuentaSesion().actualizar(
                c, QStringLiteral("KXpreferenciaPrescripcionesImpCentro = ?"),
                {s.ZUVGLvPrefPrescripcionesImpCentro});
            if (r.ok)
                r = data::releerCuentaSesion(c, s.ZUVGLvUsuarioNombre);
            if (!r.ok) {
                error = r.error;
                return false;
            }
            escrita = r.filas.value(0);
            return true;
        },
        &error);
    if (!ok) {
        core::proErrorRegistrar(error, "APLwAPP", "Form_Unload", ventana, false);
        return false;
    }
    data::sesion().cuentaLeida = escrita;
    return true;
}

} // namespace mainwindow
