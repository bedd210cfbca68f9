#include "core/DatosTrabajo.h"

#include "core/DocumentosMostrar.h"
#include "core/ErrorRegistro.h"
#include "data/Bd.h"
#include "data/Carpetas.h"
#include "data/Conexiones.h"
#include "data/CuentaRetenida.h"
#include "data/Errores.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "ui/Plataforma.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlRecord>

#include <cmath>

namespace core
{

namespace DatosTrabajo
{

namespace
{

QString &cadenaGuardada()
{
    static QString valor;
    return valor;
}

// A folder variable keeps its path only while the folder exists.
QString siExiste(const QString &carpeta)
{
    return !carpeta.isEmpty() && QFileInfo(carpeta).isDir() ? carpeta : QString();
}

// One level only: a subfolder of a data folder that is gone must not bring
// the missing parents back.
void crearSiFalta(const QString &carpeta)
{
    if (!QFileInfo(carpeta).isDir())
        QDir().mkdir(carpeta);
}

} // namespace

bool esEquipoPrincipal()
{
    const QFileInfo archivo(data::Carpetas::programa() + data::Conexiones::kArchivoDatos);
    return archivo.isFile() && !archivo.isHidden();
}

QString carpetaDatos(bool equipoPrincipal, const QString &ubicacionGuardada)
{
    if (equipoPrincipal) {
        const QString carpeta = data::Carpetas::programa() + "ZUV Datos/";
        crearSiFalta(carpeta);
        return carpeta;
    }
    // A relative location would resolve against whatever folder the process
    // was started in, so it counts as no location at all.
    if (ubicacionGuardada.isEmpty() || QDir::isRelativePath(ubicacionGuardada))
        return QString();
    return data::Carpetas::conSeparador(ubicacionGuardada);
}

void asignarCarpetas(data::Sesion &s, const QString &carpetaDatos)
{
    s.ZUVGLvCarpetaDatos = carpetaDatos;
    if (carpetaDatos.isEmpty()) {
        s.ZUVGLvCarpetaArchivo.clear();
        s.ZUVGLvCarpetaPlantillas.clear();
        s.ZUVGLvCarpetaReferencias.clear();
        return;
    }
    s.ZUVGLvCarpetaArchivo = carpetaDatos + "Archivo/";
    s.ZUVGLvCarpetaPlantillas = carpetaDatos + "Plantillas/";
    s.ZUVGLvCarpetaReferencias = carpetaDatos + "Referencias/";
    crearSiFalta(s.ZUVGLvCarpetaArchivo);
    crearSiFalta(s.ZUVGLvCarpetaPlantillas);
    crearSiFalta(s.ZUVGLvCarpetaReferencias);
    s.ZUVGLvCarpetaDatos = siExiste(s.ZUVGLvCarpetaDatos);
    s.ZUVGLvCarpetaArchivo = siExiste(s.ZUVGLvCarpetaArchivo);
    s.ZUVGLvCarpetaPlantillas = siExiste(s.ZUVGLvCarpetaPlantillas);
    s.ZUVGLvCarpetaReferencias = siExiste(s.ZUVGLvCarpetaReferencias);
}

QString cadenaInformes()
{
    return cadenaGuardada();
}

} // namespace DatosTrabajo

namespace
{

const QChar kSeparadorMenu(0x00B6); // "¶"

// A failed step: what the error reporter receives.
struct FallaCarga {
    int numero;
    QString descripcion;
    QString origen;
};

[[noreturn]] void fallar(int numero, const QString &descripcion,
                         const QString &origen = QStringLiteral("Clinara"))
{
    throw FallaCarga{numero, descripcion, origen};
}

// Reads the columns of one row with the conversions the load relies on:
// a missing column, a NULL where no NULL rule exists, or a value that does not
// fit its type ends the load.
class LectorFila
{
public:
    LectorFila(const QSqlRecord &fila, const QString &tabla) : m_fila(fila), m_tabla(tabla) {}

    QVariant valor(const QString &columna) const
    {
        const int i = m_fila.indexOf(columna);
        if (i < 0)
            fallar(3265, QString("No se encontró el elemento en la colección que corresponde con "
                                 "el nombre solicitado (%1.%2)")
                             .arg(m_tabla, columna));
        return m_fila.value(i);
    }

    QVariant noNulo(const QString &columna) const
    {
        const QVariant v = valor(columna);
        if (v.isNull())
            fallar(94, QString("Uso no válido de Null (%1.%2)").arg(m_tabla, columna));
        return v;
    }

    // NULL reads as `siNulo`.
    QString texto(const QString &columna, const QString &siNulo = QString()) const
    {
        const QVariant v = valor(columna);
        return v.isNull() ? siNulo : v.toString();
    }

    QString textoNoNulo(const QString &columna) const { return noNulo(columna).toString(); }

    bool booleano(const QString &columna) const
    {
        bool ok = false;
        const bool r = data::Permisos::leerBandera(noNulo(columna).toString(), &ok);
        if (!ok)
            tipoErroneo(columna);
        return r;
    }

    int entero(const QString &columna, int minimo, int maximo) const
    {
        bool ok = false;
        const double numero = noNulo(columna).toDouble(&ok);
        if (!ok)
            tipoErroneo(columna);
        const double redondeado = std::nearbyint(numero); // half to even, as VB does
        if (redondeado < minimo || redondeado > maximo)
            fallar(6, QString("Desbordamiento (%1.%2)").arg(m_tabla, columna));
        return int(redondeado);
    }

    // Reads a permission text into five flags; too few elements or an
    // unreadable flag end the load.
    void permisos(const QString &columna, bool flags[5]) const
    {
        if (!data::Permisos::leer(textoNoNulo(columna), flags))
            tipoErroneo(columna);
    }

private:
    [[noreturn]] void tipoErroneo(const QString &columna) const
    {
        fallar(13, QString("No coinciden los tipos (%1.%2)").arg(m_tabla, columna));
    }

    const QSqlRecord &m_fila;
    QString m_tabla;
};

// The first row of a statement's result; a failed statement or an empty
// result ends the load.
QSqlRecord primeraFila(const data::ResultadoBd &r)
{
    if (!r.ok)
        fallar(r.error.numero, r.error.descripcion, r.error.fuente);
    if (r.vacio())
        fallar(data::Errores::kSinRegistroActual,
               "BOF o EOF es True, o el registro actual se eliminó. La operación solicitada "
               "requiere un registro actual.");
    return r.filas.first();
}

// Opens one statement on the main store.
QSqlRecord primeraFila(const QString &sql)
{
    return primeraFila(data::Bd::consultar(data::sesion().ZUVGLvConexionDatos, sql));
}

void leerOpcionesZUV(data::Sesion &s, const QSqlRecord &fila)
{
    const LectorFila f(fila, "OpcionesZUV");
    s.ZUVGLvInformesLinea1 = f.texto("InformesLinea1");
    s.ZUVGLvInformesLinea2 = f.texto("InformesLinea2");
    s.ZUVGLvInformesLinea3 = f.texto("InformesLinea3");
    // Without a Referencias folder there is nowhere to find the picture.
    const bool imagen = f.booleano("InformesImagen");
    s.ZUVGLvInformesImagen = imagen && !s.ZUVGLvCarpetaReferencias.isEmpty()
                                 ? s.ZUVGLvCarpetaReferencias + "ZUV_infimgtop.res"
                                 : QString();
    s.ZUVGLvPredetPacienteTipoDocID = f.entero("PredetPacienteTipoDocID", -32768, 32767);
    s.ZUVGLvPredetPacienteEstadoCivil = f.entero("PredetPacienteEstadoCivil", -32768, 32767);
    s.ZUVGLvPredetPacienteGenero = f.entero("PredetPacienteGenero", -32768, 32767);
    s.ZUVGLvPredetPacienteEntidad = f.texto("PredetPacienteEntidad");
    s.ZUVGLvPredetPacienteVinculacionInt = f.booleano("PredetPacienteVinculacionInt");
}

void leerOpcionesKX(data::Sesion &s, const QSqlRecord &fila)
{
    const LectorFila f(fila, "OpcionesKX");
    s.ZUVGLvOpcActualizar = f.booleano("Actualizar");
    s.ZUVGLvOpcActualizarCada = f.entero("ActualizarCada", 0, 255);
    s.ZUVGLvOpcDClinicoMostrarContenido = f.booleano("DClinicoMostrarContenido");
    s.ZUVGLvOpcPacientesInfoBasica = f.booleano("PacientesInfoBasica");
    s.ZUVGLvOpcAdjuntoAbrirAgregado = f.booleano("AdjuntoAbrirAgregado");
    s.ZUVGLvOpcAdjuntoModificar = f.booleano("AdjuntoModificar");
    s.ZUVGLvOpcAdjuntoEliminar = f.booleano("AdjuntoEliminar");
    s.ZUVGLvOpcDClinicoGuardarAuto = f.booleano("DClinicoGuardarAuto");
    s.ZUVGLvOpcDClinicoGuardarAutoCada = f.entero("DClinicoGuardarAutoCada", 0, 255);
    s.ZUVGLvPacientesFormatoEdad = f.texto("PacientesFormatoEdad", QStringLiteral("Automático"));
}

} // namespace

// The columns of the account the session holds, besides its identity.
#define CLINARA_COLUMNAS_CUENTA                                                                    \
    "Nombre, ZUVpermisosPacientes, ZUVpermisosEntidades, ZUVpermisosUsuarios, "                    \
    "ZUVpermisosRespaldo, KXpermisosProfesionales, KXpermisosAdjuntos, "                           \
    "KXpermisosDocumentosClinicos, KXpermisosOcupaciones, KXpermisosConfiguracion, "               \
    "KXpermisosInformes, KXpreferenciaAdjuntosMostrarDetalle, KXpreferenciaDCExclusividad, "       \
    "KXpreferenciaDCFirma, KXpreferenciaDCFirmaL1, KXpreferenciaDCFirmaL2, "                       \
    "KXpreferenciaDCFirmaEnPrescMed, KXpreferenciaDCMostrar, "                                     \
    "KXpreferenciaPrescripcionesImpCentro, Contraseña"

const char *const DatosTrabajo::kSqlCuenta =
    "SELECT " CLINARA_COLUMNAS_CUENTA ", Identidad FROM Usuarios WHERE Nombre = ?";

namespace
{

constexpr const char *kColumnasCuenta = CLINARA_COLUMNAS_CUENTA;
#undef CLINARA_COLUMNAS_CUENTA

// The account's row as `cuenta` holds it, its identity among the columns
// (none from a copy made before accounts had one), and the statement's text
// for a failure's detail.
data::ResultadoBd filaDeCuenta(const data::FilaRetenida &cuenta, QString &sentencia)
{
    QVariantList valores;
    sentencia = QStringLiteral("SELECT %1, Identidad FROM Usuarios WHERE %2")
                    .arg(QString::fromUtf8(kColumnasCuenta), cuenta.condicion(valores));
    return data::leerCuenta(data::sesion().ZUVGLvConexionDatos, cuenta,
                            QString::fromUtf8(kColumnasCuenta));
}

data::FilaRetenida cuentaDeNombre(const QString &nombre)
{
    return data::FilaRetenida(QStringLiteral("Usuarios")).con(QStringLiteral("Nombre"), nombre);
}

// The account stored under `nombre`. When letter case differs from the
// stored name, the one account that matches regardless of case is taken, as
// the family's other programs find it.
QSqlRecord filaUsuario(const QString &nombre, QString &sentencia)
{
    data::ResultadoBd r = filaDeCuenta(cuentaDeNombre(nombre), sentencia);
    if (r.ok && r.vacio()) {
        const data::ResultadoBd nombres =
            data::Bd::consultar(data::sesion().ZUVGLvConexionDatos, "SELECT Nombre FROM Usuarios");
        QString encontrado;
        int coincidencias = 0;
        for (const QSqlRecord &fila : nombres.filas) {
            if (fila.value(0).toString().compare(nombre, Qt::CaseInsensitive) == 0) {
                encontrado = fila.value(0).toString();
                ++coincidencias;
            }
        }
        if (coincidencias == 1)
            r = filaDeCuenta(cuentaDeNombre(encontrado), sentencia);
    }
    return primeraFila(r);
}

void leerUsuario(data::Sesion &s, const QSqlRecord &fila)
{
    const LectorFila f(fila, "Usuarios");
    s.ZUVGLvUsuarioNombre = f.textoNoNulo("Nombre");
    // The whole row as read, to tell it apart when it is written (never shown).
    s.cuentaLeida = fila;
    f.valor("KXpreferenciaAdjuntosMostrarDetalle"); // must exist, not used here
    s.ZUVGLvPrefDCExclusividad = f.booleano("KXpreferenciaDCExclusividad");
    // The path is formed whether or not the picture is there; a name that
    // could leave the folder gets none.
    s.ZUVGLvPrefFirmaImagen =
        f.booleano("KXpreferenciaDCFirma")
            ? data::NombreArchivo::dentroDe(s.ZUVGLvCarpetaReferencias,
                                            "KXD_FirmaE_" + s.ZUVGLvUsuarioNombre + ".res")
            : QString();
    s.ZUVGLvPrefFirmaLinea1 = f.texto("KXpreferenciaDCFirmaL1");
    s.ZUVGLvPrefFirmaLinea2 = f.texto("KXpreferenciaDCFirmaL2");
    s.ZUVGLvPrefFirmaEnPrescMed = f.booleano("KXpreferenciaDCFirmaEnPrescMed");
    s.ZUVGLvPrefPrescripcionesImpCentro = f.booleano("KXpreferenciaPrescripcionesImpCentro");
    s.ZUVGLvPrefDCMostrar = f.textoNoNulo("KXpreferenciaDCMostrar").split(';');
    s.ZUVGLvPermisosEditables = true;

    // Position 0 of the professionals text is never read: that access stays off.
    s.ZUVGLvPermisoProfesionalesAcceso = false;
    // Each area's text and the variables of the positions read (Acceso,
    // Crear, Editar, Eliminar, Imprimir); a position without one is not read.
    struct Area {
        const char *columna;
        bool *derechos[5];
    };
    const Area areas[] = {
        {"ZUVpermisosPacientes",
         {&s.ZUVGLvPermisoPacientesAcceso, &s.ZUVGLvPermisoPacientesCrear,
          &s.ZUVGLvPermisoPacientesEditar, &s.ZUVGLvPermisoPacientesEliminar,
          &s.ZUVGLvPermisoPacientesImprimir}},
        {"ZUVpermisosEntidades",
         {&s.ZUVGLvPermisoEntidadesAcceso, &s.ZUVGLvPermisoEntidadesCrear,
          &s.ZUVGLvPermisoEntidadesEditar, &s.ZUVGLvPermisoEntidadesEliminar,
          &s.ZUVGLvPermisoEntidadesImprimir}},
        {"ZUVpermisosUsuarios",
         {&s.ZUVGLvPermisoUsuariosAcceso, &s.ZUVGLvPermisoUsuariosCrear,
          &s.ZUVGLvPermisoUsuariosEditar, &s.ZUVGLvPermisoUsuariosEliminar,
          &s.ZUVGLvPermisoUsuariosImprimir}},
        {"ZUVpermisosRespaldo", {&s.ZUVGLvPermisoRespaldoAcceso}},
        {"KXpermisosProfesionales",
         {nullptr, &s.ZUVGLvPermisoProfesionalesCrear, &s.ZUVGLvPermisoProfesionalesEditar,
          &s.ZUVGLvPermisoProfesionalesEliminar, &s.ZUVGLvPermisoProfesionalesImprimir}},
        {"KXpermisosAdjuntos",
         {&s.ZUVGLvPermisoAdjuntosAcceso, &s.ZUVGLvPermisoAdjuntosCrear,
          &s.ZUVGLvPermisoAdjuntosEditar, &s.ZUVGLvPermisoAdjuntosEliminar,
          &s.ZUVGLvPermisoAdjuntosImprimir}},
        {"KXpermisosDocumentosClinicos",
         {&s.ZUVGLvPermisoDocumentosClinicosAcceso, &s.ZUVGLvPermisoDocumentosClinicosCrear,
          nullptr, nullptr, &s.ZUVGLvPermisoDocumentosClinicosImprimir}},
        {"KXpermisosOcupaciones",
         {&s.ZUVGLvPermisoOcupacionesAcceso, &s.ZUVGLvPermisoOcupacionesCrear,
          &s.ZUVGLvPermisoOcupacionesEditar, &s.ZUVGLvPermisoOcupacionesEliminar,
          &s.ZUVGLvPermisoOcupacionesImprimir}},
        {"KXpermisosConfiguracion", {&s.ZUVGLvPermisoConfiguracionAcceso}},
        {"KXpermisosInformes", {&s.ZUVGLvPermisoInformesAcceso}},
    };
    for (const Area &area : areas) {
        bool flags[5];
        f.permisos(area.columna, flags);
        for (int i = 0; i < 5; ++i) {
            if (area.derechos[i])
                *area.derechos[i] = flags[i];
        }
    }
}

// Title, structure and default template of every offered template, joined by
// "¶".
QString menuPlantillas(const QStringList &preferencia, const QVector<QSqlRecord> &filas)
{
    QVector<DocumentosMostrar::Estructura> activas;
    activas.reserve(filas.size());
    for (const QSqlRecord &fila : filas)
        activas.append({fila.value("Documento").toString(), fila.value("Titulo").toString()});
    QStringList partes;
    const auto ofrecidos =
        DocumentosMostrar::ofrecidos(DocumentosMostrar::leer(preferencia), activas);
    for (const DocumentosMostrar::Documento &d : ofrecidos)
        partes << d.titulo << d.documento << d.plantilla;
    return partes.join(kSeparadorMenu);
}

} // namespace

namespace
{

// The load of the account `cuenta` holds, or, without one, of the account
// stored under `nombre`.
CargaDatos cargar(const data::FilaRetenida *cuenta, const QString &nombre, QWidget *ventana)
{
    data::Sesion &s = data::sesion();
    QString sentencia;
    try {
        s.ZUVGLvSesionFecha = ui::plataforma().ahora().date();

        // Reports read the same store as the rest of the run, backup copy included.
        DatosTrabajo::cadenaGuardada() = s.ZUVGLvConexionDatos;

        sentencia = "SELECT * FROM OpcionesZUV";
        const QSqlRecord opcionesZuv = primeraFila(sentencia);

        // Folders never end the load: a folder that is missing or cannot be
        // created leaves its variable empty.
        QString carpeta = s.ZUVGLvCarpetaDatos; // set by a backup-copy sign-in
        if (carpeta.isEmpty()) {
            s.ZUVGLvEquipoPrincipal = DatosTrabajo::esEquipoPrincipal();
            const QVariant ubicacion = opcionesZuv.value("UbicacionZUVDatos");
            carpeta = DatosTrabajo::carpetaDatos(
                s.ZUVGLvEquipoPrincipal, ubicacion.isNull() ? QString() : ubicacion.toString());
        }
        DatosTrabajo::asignarCarpetas(s, carpeta);

        leerOpcionesZUV(s, opcionesZuv);

        sentencia = "SELECT * FROM OpcionesKX";
        leerOpcionesKX(s, primeraFila(sentencia));

        if (cuenta) {
            // Gone as it was checked: whatever carries its name now is
            // another account, and none is loaded.
            const data::ResultadoBd r = filaDeCuenta(*cuenta, sentencia);
            if (r.ok && r.vacio())
                return CargaDatos::CuentaAusente;
            leerUsuario(s, primeraFila(r));
        } else {
            leerUsuario(s, filaUsuario(nombre, sentencia));
        }

        sentencia = "SELECT Documento, Titulo FROM EstructuraDocumentos WHERE Activo = ? "
                    "ORDER BY Titulo";
        const data::ResultadoBd activas =
            data::Bd::consultar(s.ZUVGLvConexionDatos, sentencia, {true});
        if (!activas.ok)
            fallar(activas.error.numero, activas.error.descripcion, activas.error.fuente);
        s.ZUVGLvPlantillasMenu = menuPlantillas(s.ZUVGLvPrefDCMostrar, activas.filas);

        // Recovery files hold clinical text: they live in this OS user's own folder.
        s.ZUVGLvCarpetaRecuperacion = data::Carpetas::recuperacion();
        if (!QFileInfo(s.ZUVGLvCarpetaRecuperacion).isDir())
            fallar(75, QString("Error de acceso a la ruta o el archivo (%1)")
                           .arg(s.ZUVGLvCarpetaRecuperacion));
        return CargaDatos::Cargados;
    } catch (const FallaCarga &f) {
        proErrorRegistrar(f.numero, f.descripcion, f.origen, "APLmAPP_Iniciar", "funBD_Datos",
                          s.ZUVGLvUsuarioNombre, sentencia, ventana, true);
        return CargaDatos::Fallida;
    }
}

} // namespace

CargaDatos funBD_Datos(const data::FilaRetenida &cuenta, QWidget *ventana)
{
    return cargar(&cuenta, QString(), ventana);
}

bool funBD_Datos(const QString &nombre, QWidget *ventana)
{
    return cargar(nullptr, nombre, ventana) == CargaDatos::Cargados;
}

} // namespace core
