#include "mainwindow/Cierre.h"

#include "core/ErrorRegistro.h"
#include "data/Bd.h"
#include "data/Sesion.h"

bool CierreGuardado::consultar() const
{
    for (const Pregunta &p : m_preguntas)
        if (p && !p())
            return false;
    return true;
}

RegistroEditores &RegistroEditores::instancia()
{
    static RegistroEditores registro;
    return registro;
}

void RegistroEditores::registrar(QWidget *editor, std::function<bool()> confirmarCierre)
{
    if (!editor)
        return;
    quitar(editor);
    m_editores.append({editor, std::move(confirmarCierre)});
    connect(editor, &QObject::destroyed, this, [this, editor] { quitar(editor); });
}

void RegistroEditores::quitar(QWidget *editor)
{
    for (int i = m_editores.size() - 1; i >= 0; --i)
        if (m_editores.at(i).ventana.isNull() || m_editores.at(i).ventana == editor)
            m_editores.removeAt(i);
}

int RegistroEditores::abiertos() const
{
    int n = 0;
    for (const Editor &e : m_editores)
        n += e.ventana.isNull() ? 0 : 1;
    return n;
}

bool RegistroEditores::confirmarCierre()
{
    // A copy: a prompt may save and close its editor, which drops it from the list.
    const QVector<Editor> editores = m_editores;
    for (const Editor &e : editores)
        if (!e.ventana.isNull() && e.confirmar && !e.confirmar())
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
