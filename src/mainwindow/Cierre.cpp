#include "mainwindow/Cierre.h"

#include "core/ErrorRegistro.h"
#include "data/Bd.h"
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
    const QString sql =
        "UPDATE Usuarios SET KXpreferenciaPrescripcionesImpCentro = ? WHERE Nombre = ?";
    const data::ResultadoBd r = data::Bd::ejecutarUno(
        s.ZUVGLvConexionDatos, sql, {s.ZUVGLvPrefPrescripcionesImpCentro, s.ZUVGLvUsuarioNombre});
    if (!r.ok) {
        core::proErrorRegistrar(r.error, "APLwAPP", "Form_Unload", ventana, false);
        return false;
    }
    return true;
}

} // namespace mainwindow
