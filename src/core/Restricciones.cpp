#include "core/Restricciones.h"

#include "data/Sesion.h"

#include <QWidget>

namespace core
{

QString tituloRespaldo()
{
    return QStringLiteral("Clinara | Respaldo de seguridad");
}

QString textoBarraTituloRespaldo()
{
    return tituloRespaldo().toUpper();
}

void aplicarTituloRespaldo(QWidget *ventanaPrincipal)
{
    if (!ventanaPrincipal)
        return;
    ventanaPrincipal->setWindowTitle(tituloRespaldo());
    // The drawn title bar may be a label or a widget of its own: both carry "text".
    if (QWidget *texto = ventanaPrincipal->findChild<QWidget *>("BarraTituloTXT")) {
        texto->setProperty("text", textoBarraTituloRespaldo());
        texto->adjustSize(); // the title bar centres it by its width
    }
}

void proIniciar_Restricciones(bool respaldo, QWidget *ventanaPrincipal)
{
    if (!respaldo)
        return;
    data::Sesion &s = data::sesion();
    s.ZUVGLvSesionModo = 1;
    aplicarTituloRespaldo(ventanaPrincipal);

    s.ZUVGLvPermisoDocumentosClinicosCrearRespaldo = s.ZUVGLvPermisoDocumentosClinicosCrear;

    s.ZUVGLvPermisosEditables = false;
    for (bool *derecho : {&s.ZUVGLvPermisoPacientesCrear,
                          &s.ZUVGLvPermisoPacientesEditar,
                          &s.ZUVGLvPermisoPacientesEliminar,
                          &s.ZUVGLvPermisoPacientesImprimir,
                          &s.ZUVGLvPermisoEntidadesCrear,
                          &s.ZUVGLvPermisoEntidadesEditar,
                          &s.ZUVGLvPermisoEntidadesEliminar,
                          &s.ZUVGLvPermisoEntidadesImprimir,
                          &s.ZUVGLvPermisoUsuariosCrear,
                          &s.ZUVGLvPermisoUsuariosEditar,
                          &s.ZUVGLvPermisoUsuariosEliminar,
                          &s.ZUVGLvPermisoUsuariosImprimir,
                          &s.ZUVGLvPermisoProfesionalesCrear,
                          &s.ZUVGLvPermisoProfesionalesEditar,
                          &s.ZUVGLvPermisoProfesionalesEliminar,
                          &s.ZUVGLvPermisoProfesionalesImprimir,
                          &s.ZUVGLvPermisoAdjuntosCrear,
                          &s.ZUVGLvPermisoAdjuntosEditar,
                          &s.ZUVGLvPermisoAdjuntosEliminar,
                          &s.ZUVGLvPermisoAdjuntosImprimir,
                          &s.ZUVGLvPermisoOcupacionesCrear,
                          &s.ZUVGLvPermisoOcupacionesEditar,
                          &s.ZUVGLvPermisoOcupacionesEliminar,
                          &s.ZUVGLvPermisoOcupacionesImprimir,
                          &s.ZUVGLvPermisoDocumentosClinicosImprimir,
                          &s.ZUVGLvPermisoDocumentosClinicosCrear,
                          &s.ZUVGLvPermisoRespaldoAcceso,
                          &s.ZUVGLvPermisoConfiguracionAcceso,
                          &s.ZUVGLvPermisoInformesAcceso})
        *derecho = false;
}

} // namespace core
