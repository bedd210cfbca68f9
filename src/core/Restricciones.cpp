/*
 * Turns the open session into a restricted one by overwriting its rights in place, and retitles
 * the main window to match. Both caption texts come from one function, so they cannot drift apart.
 * The rights have to be loaded and the main window registered before the restriction is applied.
 */
#include "core/Restricciones.h"

#include "core/Servicios.h"
#include "data/Sesion.h"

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

void aplicarTituloRespaldo()
{
    // ventanaAPP() ends the program when no main window is registered, so this cannot run earlier
    // than that registration.
    ventanaAPP().ponerTitulo(tituloRespaldo());
}

void proIniciar_Restricciones(bool respaldo)
{
    // False changes nothing; it does not give back rights that an earlier call with true removed.
    if (!respaldo)
        return;
    data::Sesion &s = data::sesion();
    s.ZUVGLvSesionModo = 1;
    aplicarTituloRespaldo();

    // The copy must come before the loop, which clears this same Crear right; taken afterwards it
    // would hold false.
    s.ZUVGLvPermisoDocumentosClinicosCrearRespaldo = s.ZUVGLvPermisoDocumentosClinicosCrear;

    s.ZUVGLvPermisosEditables = false;
    // The list holds addresses, so each pass writes to the session itself. A right missing from it
    // keeps its loaded value.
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
