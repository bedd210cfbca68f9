#pragma once

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace data
{

// The five rights of a permission text, in their stored order.
enum class Derecho { Acceso = 0, Crear = 1, Editar = 2, Eliminar = 3, Imprimir = 4 };

// Permission texts ("1;0;TRUE;FALSE;-1", one flag per right) read one way
// everywhere: "1", TRUE (any case), -1 and other non-zero numbers grant;
// "0" and FALSE do not.
namespace Permisos
{
// Reads one flag; false in `ok` when the element is not a flag at all.
bool leerBandera(const QString &elemento, bool *ok = nullptr);
// Reads the five flags; false when the text has fewer than five elements or
// an element that is not a flag (a load failure, not "not granted").
bool leer(const QString &texto, bool salida[5]);
// Lenient reading for display: unreadable or missing flags are not granted.
void leerTolerante(const QString &texto, bool salida[5]);
// Writes five flags as "1"/"0" joined by ';'.
QString escribir(const bool flags[5]);
} // namespace Permisos

// Everything the windows need to know about the signed-in account and the
// installation. One process serves one account: the sign-in window and the
// working-data loader fill it, a few named writers update it afterwards.
struct Sesion {
    // Identity and connection
    QString ZUVGLvUsuarioNombre;
    // The account's row as the working-data loader read it, its stored
    // password among its columns (never shown or logged): what tells this
    // account's row apart when the program writes it (data::cuentaSesion()).
    QSqlRecord cuentaLeida;
    QString ZUVGLvConexionDatos;
    QString ZUVGLvConexionReferencia;
    QDate ZUVGLvSesionFecha;
    int ZUVGLvSesionModo = 0; // 1 = backup copy opened read-only

    // Dates and folders: each "" or an existing folder ending with a separator
    bool ZUVGLvEquipoPrincipal = false;
    QString ZUVGLvCarpetaDatos;
    QString ZUVGLvCarpetaArchivo;
    QString ZUVGLvCarpetaPlantillas;
    QString ZUVGLvCarpetaReferencias;
    QString ZUVGLvCarpetaRecuperacion;

    // Report lines and new-patient defaults (OpcionesZUV)
    QString ZUVGLvInformesLinea1;
    QString ZUVGLvInformesLinea2;
    QString ZUVGLvInformesLinea3;
    QString ZUVGLvInformesImagen;
    int ZUVGLvPredetPacienteTipoDocID = 0;
    int ZUVGLvPredetPacienteEstadoCivil = 0;
    int ZUVGLvPredetPacienteGenero = 0;
    QString ZUVGLvPredetPacienteEntidad;
    bool ZUVGLvPredetPacienteVinculacionInt = false;
    QString ZUVGLvPacientesFormatoEdad;

    // Options of this program (OpcionesKX)
    bool ZUVGLvOpcActualizar = false;
    int ZUVGLvOpcActualizarCada = 0;
    bool ZUVGLvOpcPacientesInfoBasica = false;
    bool ZUVGLvOpcAdjuntoAbrirAgregado = false;
    bool ZUVGLvOpcAdjuntoModificar = false;
    bool ZUVGLvOpcAdjuntoEliminar = false;
    bool ZUVGLvOpcDClinicoMostrarContenido = false;
    bool ZUVGLvOpcDClinicoGuardarAuto = false;
    int ZUVGLvOpcDClinicoGuardarAutoCada = 0;

    // Preferences of the signed-in account
    bool ZUVGLvPrefDCExclusividad = false;
    QString ZUVGLvPrefFirmaImagen;
    QString ZUVGLvPrefFirmaLinea1;
    QString ZUVGLvPrefFirmaLinea2;
    bool ZUVGLvPrefFirmaEnPrescMed = false;
    bool ZUVGLvPrefPrescripcionesImpCentro = false;
    QStringList ZUVGLvPrefDCMostrar;
    QString ZUVGLvPlantillasMenu;

    // Permissions
    bool ZUVGLvPermisoPacientesAcceso = false;
    bool ZUVGLvPermisoPacientesCrear = false;
    bool ZUVGLvPermisoPacientesEditar = false;
    bool ZUVGLvPermisoPacientesEliminar = false;
    bool ZUVGLvPermisoPacientesImprimir = false;
    bool ZUVGLvPermisoEntidadesAcceso = false;
    bool ZUVGLvPermisoEntidadesCrear = false;
    bool ZUVGLvPermisoEntidadesEditar = false;
    bool ZUVGLvPermisoEntidadesEliminar = false;
    bool ZUVGLvPermisoEntidadesImprimir = false;
    bool ZUVGLvPermisoUsuariosAcceso = false;
    bool ZUVGLvPermisoUsuariosCrear = false;
    bool ZUVGLvPermisoUsuariosEditar = false;
    bool ZUVGLvPermisoUsuariosEliminar = false;
    bool ZUVGLvPermisoUsuariosImprimir = false;
    bool ZUVGLvPermisoRespaldoAcceso = false;
    bool ZUVGLvPermisoProfesionalesAcceso = false; // always False
    bool ZUVGLvPermisoProfesionalesCrear = false;
    bool ZUVGLvPermisoProfesionalesEditar = false;
    bool ZUVGLvPermisoProfesionalesEliminar = false;
    bool ZUVGLvPermisoProfesionalesImprimir = false;
    bool ZUVGLvPermisoAdjuntosAcceso = false;
    bool ZUVGLvPermisoAdjuntosCrear = false;
    bool ZUVGLvPermisoAdjuntosEditar = false;
    bool ZUVGLvPermisoAdjuntosEliminar = false;
    bool ZUVGLvPermisoAdjuntosImprimir = false;
    bool ZUVGLvPermisoDocumentosClinicosAcceso = false;
    bool ZUVGLvPermisoDocumentosClinicosCrear = false;
    bool ZUVGLvPermisoDocumentosClinicosImprimir = false;
    bool ZUVGLvPermisoOcupacionesAcceso = false;
    bool ZUVGLvPermisoOcupacionesCrear = false;
    bool ZUVGLvPermisoOcupacionesEditar = false;
    bool ZUVGLvPermisoOcupacionesEliminar = false;
    bool ZUVGLvPermisoOcupacionesImprimir = false;
    bool ZUVGLvPermisoConfiguracionAcceso = false;
    bool ZUVGLvPermisoInformesAcceso = false;
    bool ZUVGLvPermisoDocumentosClinicosCrearRespaldo = false;
    bool ZUVGLvPermisosEditables = false;

    // Main window, current patient and requests between windows
    int ZUVGLvModuloVisible = 0; // 1 patients, 2 documents
    QString ZUVGLvPacienteNombre;
    QString ZUVGLvPacienteNoHistoria;
    QVector<QStringList> ZUVGLvDocumentosLista; // rows of six columns
    QStringList ZUVGLvPendientesPacientes;
    int ZUVGLvVentanaModalCodigo = 0;
    QString ZUVGLvVentanaModalArea;

    // The document shown on the main window's documents pane: the viewer
    // writes it when it opens one, the pane's reset empties it.
    QString ZUVGLvDocMostradoPacienteNoHistoria;
    int ZUVGLvDocMostradoNo = 0; // 0: none shown
    QString ZUVGLvDocMostradoTabla;
    QString ZUVGLvDocMostradoTitulo;
    QString ZUVGLvDocMostradoFecha;
    QString ZUVGLvDocMostradoUsuario;
    QString ZUVGLvDocMostradoFirmaImagen;
    QString ZUVGLvDocMostradoFirmaLinea1;
    QString ZUVGLvDocMostradoFirmaLinea2;
    void limpiarDocMostrado();

    // True in a backup-copy session: the data layer refuses writes.
    bool soloLectura() const { return ZUVGLvSesionModo == 1; }

    // `ZUVGLvRefrescarCodigo`: what the main window reloads when it is
    // activated next (7, or 0, nothing). Windows ask; the main window takes.
    int refrescoPendiente() const { return ZUVGLvRefrescarCodigo; }
    void pedirRefresco(int codigo)
    {
        // 10 reloads the pending line with the rest: another window's pending
        // copy (40) must not take the place of an entry stored before it.
        if (codigo == 40 && ZUVGLvRefrescarCodigo == 10)
            return;
        ZUVGLvRefrescarCodigo = codigo;
    }
    // The pending code, leaving 7 (nothing) behind.
    int tomarRefresco()
    {
        const int codigo = ZUVGLvRefrescarCodigo;
        ZUVGLvRefrescarCodigo = 7;
        return codigo;
    }

    // `ZUVGLvDialogoAceptado`: the save confirmation's answer. The window
    // answers; the caller takes it, which leaves it false for the next one.
    void responderDialogo(bool aceptado) { ZUVGLvDialogoAceptado = aceptado; }
    bool dialogoAceptado() const { return ZUVGLvDialogoAceptado; }
    bool tomarDialogoAceptado()
    {
        const bool aceptado = ZUVGLvDialogoAceptado;
        ZUVGLvDialogoAceptado = false;
        return aceptado;
    }

private:
    int ZUVGLvRefrescarCodigo = 0;
    bool ZUVGLvDialogoAceptado = false;
};

// The process-wide state.
Sesion &sesion();
// Back to the unset values (tests, and a fresh start).
void reiniciarSesion();

} // namespace data
