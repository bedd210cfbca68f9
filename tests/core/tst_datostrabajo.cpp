/*
 * Runs Qt Test cases on funBD_Datos, the load that fills the global session with folders, options,
 * preferences and permissions for one account, and on proIniciar_Restricciones, which then narrows
 * them for a backup. A test first changes the store by SQL or the session by hand, then runs the
 * load, then the restrictions if it needs them, and reads the outcome from the session. Failed
 * loads are also checked through SE.log and the error reports the fixture collects. The same cases
 * serve a SQLite file and a PostgreSQL server, so the helpers hide where the store and the data
 * folder are.
 */
#include "app/Programa.h"
#include "core/DatosTrabajo.h"
#include "core/Lanzador.h"
#include "core/Restricciones.h"
#include "core/Servicios.h"
#include "data/Bd.h"
#include "data/Carpetas.h"
#include "data/Conexiones.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "engine/EntornoDatos.h"
#include "fixtures/ClinicaPrueba.h"

#include <QLabel>
#include <QTest>

using data::sesion;

namespace
{

// Typed but null: isValid() is true and isNull() is true. It can therefore be bound as an SQL
// NULL, while a plain QVariant() stands in fallasDeCarga for "no parameter at all".
const QVariant kNulo = QVariant(QMetaType(QMetaType::QString));

// Works on the connection the session holds at the moment of the call, so a test that points the
// session at another store also redirects this helper. The result carries just the ok flag, with
// no error text.
bool ejecutar(const QString &sql, const QVariantList &valores = {})
{
    return data::Bd::ejecutar(sesion().ZUVGLvConexionDatos, sql, valores).ok;
}

// The SE.log lines, split into their ten fields.
QVector<QStringList> lineasRegistro()
{
    QFile f(data::Carpetas::programa() + "SE.log");
    QVector<QStringList> r;
    // A log that cannot be opened gives the same result as an empty one: no lines.
    if (!f.open(QIODevice::ReadOnly))
        return r;
    // split() keeps empty parts, so a field with no value still holds its place and the fixed
    // positions the tests read (3, 4, 5, 6 and 9) do not shift.
    for (const QString &l : data::Texto::lineas(data::Texto::decodificar(f.readAll())))
        r << l.split('|');
    return r;
}

// File names are appended to the session's folders by plain concatenation, as in
// ZUVGLvCarpetaReferencias + "ZUV_infimgtop.res", so the final separator has to be part of the
// stored value.
bool terminaConSeparador(const QString &carpeta)
{
    return carpeta.endsWith('/');
}

} // namespace

// Qt Test calls initTestCase once, then init and cleanup around each test and each data row.
// Helpers that use QVERIFY return void, because the macro leaves the function with a plain return;
// those that return a value report through it instead.
class TstDatosTrabajo : public QObject
{
    Q_OBJECT

    QScopedPointer<ClinicaPrueba> m_clinica;
    QTemporaryDir m_instantanea; // the clinic's program folder as first created

    // Every test starts from the same clinic: the account "Ana" holding every
    // right, no data folder yet, an empty SE.log.
    void nuevaClinica()
    {
        // The session is global, so what the previous test left there has to go first. The
        // connection strings are set after this reset, because ejecutar() and the load take them
        // from the session and not from a parameter.
        data::reiniciarSesion();
        const QString programa = m_clinica->programa();
        // The whole folder goes, and with it whatever a test added: "ZUV Datos", "servidor", a
        // changed ini, log lines. It also clears the way for the copies below, since QFile::copy
        // refuses to overwrite an existing file.
        QDir(programa).removeRecursively();
        QVERIFY(QDir().mkpath(programa));
        QDir origen(m_instantanea.path());
        for (const QString &archivo : origen.entryList(QDir::Files))
            QVERIFY(QFile::copy(origen.filePath(archivo), programa + archivo));
        // A server store lies outside the program folder, so copying files does not bring it back;
        // it is restored from the copy initTestCase saved.
        if (ClinicaPrueba::enPostgresql())
            QVERIFY(m_clinica->restaurarCopia());
        data::Carpetas::establecerUsuario(m_clinica->usuario());
        sesion().ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        sesion().ZUVGLvConexionReferencia = m_clinica->cadenaReferencia();
    }

    // The data folder a load finds: the main PC's own, or with a server store
    // (no computer holds it, so none is the main PC) the one the options name.
    QString carpetaDeDatos()
    {
        // With SQLite just the path is returned, and the load creates the folder itself. With a
        // server store the folder must exist and be named in the options beforehand, because a
        // stored location that is not there leaves the session's data folder empty, as
        // carpetaDatosInexistente checks.
        const QString datos = m_clinica->programa() + "ZUV Datos/";
        if (ClinicaPrueba::enPostgresql()) {
            QDir().mkpath(datos);
            ejecutar("UPDATE OpcionesZUV SET UbicacionZUVDatos = ?", {datos});
        }
        return datos;
    }

    // A load expected to fail: false when it failed and asked to show its
    // report in the error window.
    bool cargarConError(const QString &nombre)
    {
        const int antes = int(m_clinica->erroresMostrados().size());
        const bool ok = core::funBD_Datos(nombre);
        // The sense is inverted, so tests write QVERIFY(!cargarConError(...)). With no reports
        // before, a failed load that shows one gives false || 1 != 1, which is false, the expected
        // outcome. A load that succeeds, or one that fails with no report or with two, gives true.
        return ok || m_clinica->erroresMostrados().size() != antes + 1;
    }

    // Moves the main store out of the program folder: this computer is then
    // not the main PC. A server store never is in the program folder.
    void comoEquipoSecundario()
    {
        if (ClinicaPrueba::enPostgresql()) {
            QVERIFY(!core::DatosTrabajo::esEquipoPrincipal());
            return;
        }
        const QString programa = m_clinica->programa();
        QVERIFY(QDir(programa).mkpath("servidor"));
        QVERIFY(QFile::rename(programa + "ZUV Datos.mdb", programa + "servidor/principal.db"));
        // The ini names the store's file, so it has to follow the rename above; otherwise it would
        // still point at the old place in the program folder.
        QFile ini(data::Conexiones::rutaIni());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QString texto = QString::fromUtf8(ini.readAll());
        // Closed before it is opened again, because open() fails on a QFile that is already open.
        // Truncate then discards the old text, so nothing of it can remain after the new one.
        ini.close();
        texto.replace("Archivo=ZUV Datos.mdb", "Archivo=servidor/principal.db");
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(texto.toUtf8());
        ini.close();
        // Confirms the setup itself: without this, a test could pass while still running as the
        // main PC.
        QVERIFY(!core::DatosTrabajo::esEquipoPrincipal());
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica.reset(new ClinicaPrueba);
        QVERIFY(m_clinica->valida());
        // Added before the snapshot and the server copy are taken, so that each restored clinic
        // already has this account.
        QVERIFY(m_clinica->agregarUsuario("Ana", "clave"));
        QDir programa(m_clinica->programa());
        for (const QString &archivo : programa.entryList(QDir::Files)) {
            // The -wal and -shm files are SQLite's working files beside an open store and are not
            // part of the snapshot. SE.log stays out so that each test starts without log lines,
            // which the check for exactly one line in fallasDeCarga depends on.
            if (!archivo.endsWith("-wal") && !archivo.endsWith("-shm") && archivo != "SE.log")
                QVERIFY(QFile::copy(programa.filePath(archivo), m_instantanea.filePath(archivo)));
        }
        if (ClinicaPrueba::enPostgresql())
            QVERIFY(m_clinica->guardarCopia());
    }

    void init() { nuevaClinica(); }

    // Qt Test runs this after a failed test too, so a session that was restricted or pointed at a
    // backup does not outlive its test.
    void cleanup() { data::reiniciarSesion(); }

    void equipoPrincipalCreaLasCarpetas()
    {
        if (ClinicaPrueba::enPostgresql())
            QSKIP("only the computer holding the SQLite file is the main PC");
        // Shows that the folder found after the load was made by the load and not by the fixture.
        QVERIFY(!QFileInfo::exists(m_clinica->programa() + "ZUV Datos"));

        QVERIFY(core::funBD_Datos("Ana"));

        const data::Sesion &s = sesion();
        QVERIFY(s.ZUVGLvEquipoPrincipal);
        QCOMPARE(s.ZUVGLvCarpetaDatos, m_clinica->programa() + "ZUV Datos/");
        QCOMPARE(s.ZUVGLvCarpetaArchivo, s.ZUVGLvCarpetaDatos + "Archivo/");
        QCOMPARE(s.ZUVGLvCarpetaPlantillas, s.ZUVGLvCarpetaDatos + "Plantillas/");
        QCOMPARE(s.ZUVGLvCarpetaReferencias, s.ZUVGLvCarpetaDatos + "Referencias/");
        for (const QString &c :
             {s.ZUVGLvCarpetaDatos, s.ZUVGLvCarpetaArchivo, s.ZUVGLvCarpetaPlantillas,
              s.ZUVGLvCarpetaReferencias, s.ZUVGLvCarpetaRecuperacion}) {
            QVERIFY2(QFileInfo(c).isDir(), qPrintable(c));
            QVERIFY2(terminaConSeparador(c), qPrintable(c));
        }
        // The recovery folder hangs from the per-user folder, unlike the other three, which lie
        // inside the data folder.
        QVERIFY(s.ZUVGLvCarpetaRecuperacion.startsWith(m_clinica->usuario()));
        QVERIFY(s.ZUVGLvCarpetaRecuperacion.endsWith("Quorvanta KX/Recuperacion/"));
        QCOMPARE(s.ZUVGLvSesionFecha, QDate::currentDate());
        QCOMPARE(s.ZUVGLvUsuarioNombre, QString("Ana"));
        QVERIFY(s.ZUVGLvPermisosEditables);
        // The reports read the same store.
        QCOMPARE(engine::APLrepEntornoDatos::instancia().conexion(), s.ZUVGLvConexionDatos);
        QCOMPARE(core::DatosTrabajo::cadenaInformes(), s.ZUVGLvConexionDatos);
        // The report lines and defaults the new store carries.
        QCOMPARE(s.ZUVGLvInformesLinea1, QString("Clinara"));
        QCOMPARE(s.ZUVGLvInformesLinea2, QString());
        QCOMPARE(s.ZUVGLvPredetPacienteEntidad, QString("Particular"));
        QCOMPARE(s.ZUVGLvOpcActualizarCada, 5);
        QVERIFY(s.ZUVGLvOpcDClinicoGuardarAuto);
        QCOMPARE(s.ZUVGLvPrefDCMostrar, QStringList{"Todos"});
    }

    void carpetaDatosInexistente_data()
    {
        // In each of these rows the load must succeed and leave the data folder empty: a location
        // that cannot be used is not an error, and it is not created either.
        QTest::addColumn<QVariant>("ubicacion");
        QTest::newRow("sin ubicación") << kNulo;
        QTest::newRow("ubicación vacía") << QVariant(QString());
        QTest::newRow("ruta relativa") << QVariant(QString("ZUV Datos/"));
        QTest::newRow("carpeta que no existe") << QVariant(QString("/no/existe/ZUV Datos/"));
    }
    void carpetaDatosInexistente()
    {
        QFETCH(QVariant, ubicacion);
        comoEquipoSecundario();
        QVERIFY(ejecutar("UPDATE OpcionesZUV SET UbicacionZUVDatos = ?", {ubicacion}));

        // A relative location would resolve against the current folder. The load therefore runs
        // inside an empty temporary one, where a folder created by mistake shows up in the listing
        // checked below.
        QTemporaryDir trabajo;
        const QString anterior = QDir::currentPath();
        QVERIFY(QDir::setCurrent(trabajo.path()));
        const bool ok = core::funBD_Datos("Ana");
        // Put back before the first check, because a failing QVERIFY returns at once and would
        // leave the process in a folder that is about to be deleted.
        QDir::setCurrent(anterior);

        QVERIFY(ok);
        const data::Sesion &s = sesion();
        QVERIFY(!s.ZUVGLvEquipoPrincipal);
        QCOMPARE(s.ZUVGLvCarpetaDatos, QString());
        // The subfolders must be empty as well. "Archivo/" joined to an empty data folder would be
        // a relative path, pointing wherever the program happens to run.
        QCOMPARE(s.ZUVGLvCarpetaArchivo, QString());
        QCOMPARE(s.ZUVGLvCarpetaPlantillas, QString());
        QCOMPARE(s.ZUVGLvCarpetaReferencias, QString());
        QCOMPARE(QDir(trabajo.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
        QVERIFY(!QFileInfo::exists("/no/existe"));
        QVERIFY(!QFileInfo::exists(m_clinica->programa() + "ZUV Datos"));
        // The recovery folder does not depend on the data folder.
        QVERIFY(QFileInfo(s.ZUVGLvCarpetaRecuperacion).isDir());
    }

    void equipoSecundarioUsaLaUbicacionGuardada()
    {
        comoEquipoSecundario();
        QTemporaryDir compartida;
        // Stored without its final separator: one is added.
        QVERIFY(ejecutar("UPDATE OpcionesZUV SET UbicacionZUVDatos = ?", {compartida.path()}));
        QVERIFY(core::funBD_Datos("Ana"));
        const data::Sesion &s = sesion();
        QCOMPARE(s.ZUVGLvCarpetaDatos, compartida.path() + "/");
        QCOMPARE(s.ZUVGLvCarpetaPlantillas, compartida.path() + "/Plantillas/");
        QVERIFY(QFileInfo(s.ZUVGLvCarpetaArchivo).isDir());
        QVERIFY(QFileInfo(s.ZUVGLvCarpetaReferencias).isDir());
    }

    void copiaDeRespaldoUsaSuCarpeta()
    {
        QTemporaryDir respaldo;
        QVERIFY(QDir(respaldo.path()).mkdir("Respaldo ZUV"));
        // A data folder already in the session before the load marks a backup copy. The load must
        // keep it, build the subfolders under it, and neither act as the main PC nor create the
        // program's own "ZUV Datos".
        sesion().ZUVGLvCarpetaDatos = respaldo.path() + "/Respaldo ZUV/";
        QVERIFY(core::funBD_Datos("Ana"));
        const data::Sesion &s = sesion();
        QVERIFY(!s.ZUVGLvEquipoPrincipal); // even on the main PC
        QCOMPARE(s.ZUVGLvCarpetaDatos, respaldo.path() + "/Respaldo ZUV/");
        QCOMPARE(s.ZUVGLvCarpetaArchivo, respaldo.path() + "/Respaldo ZUV/Archivo/");
        QVERIFY(QFileInfo(s.ZUVGLvCarpetaArchivo).isDir());
        QVERIFY(!QFileInfo::exists(m_clinica->programa() + "ZUV Datos"));
    }

    void formatoEdad_data()
    {
        QTest::addColumn<QVariant>("guardado");
        QTest::addColumn<QString>("esperado");
        // NULL here means "use the default" and the load goes on, while a NULL in the number and
        // yes/no options of fallasDeCarga makes it fail.
        QTest::newRow("NULL") << kNulo << QString("Automático");
        QTest::newRow("guardado") << QVariant(QString("Años , Meses")) << QString("Años , Meses");
    }
    void formatoEdad()
    {
        QFETCH(QVariant, guardado);
        QFETCH(QString, esperado);
        QVERIFY(ejecutar("UPDATE OpcionesKX SET PacientesFormatoEdad = ?", {guardado}));
        QVERIFY(core::funBD_Datos("Ana"));
        QCOMPARE(sesion().ZUVGLvPacientesFormatoEdad, esperado);
    }

    void opcionesYPreferencias()
    {
        // Gives the load a data folder on either kind of store, which the two picture paths
        // checked below are built from.
        carpetaDeDatos();
        // PredetPacienteEntidad is set to NULL on purpose: a text option accepts it and becomes an
        // empty string, replacing the "Particular" of a new store.
        QVERIFY(ejecutar("UPDATE OpcionesZUV SET InformesLinea2 = ?, InformesLinea3 = ?, "
                         "InformesImagen = ?, PredetPacienteTipoDocID = ?, "
                         "PredetPacienteGenero = ?, PredetPacienteEntidad = ?, "
                         "PredetPacienteVinculacionInt = ?",
                         {"Calle 1", "Pie", true, 3, 2, kNulo, true}));
        // The minutes 255 and 0 must arrive as stored, neither clamped nor replaced by a default.
        // AdjuntoModificar is left alone, so its false beside a true AdjuntoEliminar shows that
        // the two options are not mixed up.
        QVERIFY(ejecutar("UPDATE OpcionesKX SET Actualizar = ?, ActualizarCada = ?, "
                         "AdjuntoEliminar = ?, DClinicoGuardarAutoCada = ?",
                         {true, 255, true, 0}));
        QVERIFY(ejecutar("UPDATE Usuarios SET KXpreferenciaDCFirma = 1, "
                         "KXpreferenciaDCFirmaL1 = ?, KXpreferenciaDCFirmaEnPrescMed = 1, "
                         "KXpreferenciaDCExclusividad = 1, "
                         "KXpreferenciaPrescripcionesImpCentro = 1 WHERE Nombre = ?",
                         {"Dra. Ana", "Ana"}));
        QVERIFY(core::funBD_Datos("Ana"));
        const data::Sesion &s = sesion();
        QCOMPARE(s.ZUVGLvInformesLinea2, QString("Calle 1"));
        QCOMPARE(s.ZUVGLvInformesLinea3, QString("Pie"));
        // The paths are formed even though the pictures are not there.
        QCOMPARE(s.ZUVGLvInformesImagen, s.ZUVGLvCarpetaReferencias + "ZUV_infimgtop.res");
        QCOMPARE(s.ZUVGLvPrefFirmaImagen, s.ZUVGLvCarpetaReferencias + "KXD_FirmaE_Ana.res");
        QCOMPARE(s.ZUVGLvPredetPacienteTipoDocID, 3);
        QCOMPARE(s.ZUVGLvPredetPacienteGenero, 2);
        QCOMPARE(s.ZUVGLvPredetPacienteEntidad, QString());
        QVERIFY(s.ZUVGLvPredetPacienteVinculacionInt);
        QVERIFY(s.ZUVGLvOpcActualizar);
        QCOMPARE(s.ZUVGLvOpcActualizarCada, 255);
        QCOMPARE(s.ZUVGLvOpcDClinicoGuardarAutoCada, 0);
        QVERIFY(s.ZUVGLvOpcAdjuntoEliminar);
        QVERIFY(!s.ZUVGLvOpcAdjuntoModificar);
        QCOMPARE(s.ZUVGLvPrefFirmaLinea1, QString("Dra. Ana"));
        QCOMPARE(s.ZUVGLvPrefFirmaLinea2, QString());
        QVERIFY(s.ZUVGLvPrefFirmaEnPrescMed);
        QVERIFY(s.ZUVGLvPrefDCExclusividad);
        QVERIFY(s.ZUVGLvPrefPrescripcionesImpCentro);
    }

    void nombreComoEstaGuardado()
    {
        carpetaDeDatos();
        QVERIFY(m_clinica->agregarUsuario("María Núñez", "clave"));
        QVERIFY(ejecutar("UPDATE Usuarios SET KXpreferenciaDCFirma = 1 WHERE Nombre = ?",
                         {"María Núñez"}));
        // The name is typed in lower case, accented letters included, and must still find the
        // account. The session takes the stored spelling, and so does the signature's file name,
        // which matters where file names are case-sensitive.
        QVERIFY(core::funBD_Datos("maría núñez"));
        QCOMPARE(sesion().ZUVGLvUsuarioNombre, QString("María Núñez"));
        QVERIFY(sesion().ZUVGLvPrefFirmaImagen.endsWith("KXD_FirmaE_María Núñez.res"));
    }

    void firmaDeNombreInseguro()
    {
        // Joined to the references folder, this name would give "KXD_FirmaE_Ana/../../x.res",
        // which climbs out to "x.res" in the data folder. The load must still succeed, but with an
        // empty signature path.
        QVERIFY(m_clinica->agregarUsuario("Ana/../../x", "clave"));
        QVERIFY(ejecutar("UPDATE Usuarios SET KXpreferenciaDCFirma = 1"));
        QVERIFY(core::funBD_Datos("Ana/../../x"));
        QCOMPARE(sesion().ZUVGLvPrefFirmaImagen, QString());
    }

    void permisos()
    {
        // Each text holds five positions: access, create, edit, delete, print. The values mix
        // three spellings of true, "1", "TRUE" and "-1", and all three must grant the right.
        QVERIFY(ejecutar("UPDATE Usuarios SET ZUVpermisosPacientes = ?, "
                         "KXpermisosProfesionales = ?, KXpermisosAdjuntos = ?, "
                         "KXpermisosDocumentosClinicos = ?, ZUVpermisosRespaldo = ?, "
                         "KXpermisosInformes = ? WHERE Nombre = ?",
                         {"1;1;1;1;1", "1;1;1;1;1", "1;1;0;0;1", "0;1;1;1;0", "TRUE;0;0;0;0",
                          "-1;0;0;0;0", "Ana"}));
        QVERIFY(ejecutar("UPDATE Usuarios SET ZUVpermisosEntidades = ?, KXpermisosOcupaciones "
                         "= ?, KXpermisosConfiguracion = ? WHERE Nombre = ?",
                         {"0;0;0;0;0", "0;0;0;1;0", "0;1;1;1;1", "Ana"}));
        QVERIFY(core::funBD_Datos("Ana"));
        const data::Sesion &s = sesion();
        QVERIFY(s.ZUVGLvPermisoPacientesAcceso);
        QVERIFY(s.ZUVGLvPermisoPacientesCrear);
        QVERIFY(s.ZUVGLvPermisoPacientesEditar);
        QVERIFY(s.ZUVGLvPermisoPacientesEliminar);
        QVERIFY(s.ZUVGLvPermisoPacientesImprimir);
        // Position 0 of the professionals text is never read.
        QVERIFY(!s.ZUVGLvPermisoProfesionalesAcceso);
        QVERIFY(s.ZUVGLvPermisoProfesionalesCrear);
        QVERIFY(s.ZUVGLvPermisoProfesionalesEditar);
        QVERIFY(s.ZUVGLvPermisoProfesionalesEliminar);
        QVERIFY(s.ZUVGLvPermisoProfesionalesImprimir);
        // 1;1;0;0;1
        QVERIFY(s.ZUVGLvPermisoAdjuntosAcceso);
        QVERIFY(s.ZUVGLvPermisoAdjuntosCrear);
        QVERIFY(!s.ZUVGLvPermisoAdjuntosEditar);
        QVERIFY(!s.ZUVGLvPermisoAdjuntosEliminar);
        QVERIFY(s.ZUVGLvPermisoAdjuntosImprimir);
        // Clinical documents: positions 0, 1 and 4 only.
        QVERIFY(!s.ZUVGLvPermisoDocumentosClinicosAcceso);
        QVERIFY(s.ZUVGLvPermisoDocumentosClinicosCrear);
        QVERIFY(!s.ZUVGLvPermisoDocumentosClinicosImprimir);
        QVERIFY(s.ZUVGLvPermisoRespaldoAcceso);
        QVERIFY(s.ZUVGLvPermisoInformesAcceso);
        // The text is "0;1;1;1;1": the ones after position 0 must not open the configuration.
        QVERIFY(!s.ZUVGLvPermisoConfiguracionAcceso);
        QVERIFY(!s.ZUVGLvPermisoEntidadesAcceso);
        QVERIFY(!s.ZUVGLvPermisoOcupacionesAcceso);
        QVERIFY(s.ZUVGLvPermisoOcupacionesEliminar);
        // The users text was not changed above, so it still grants everything the account was
        // created with.
        QVERIFY(s.ZUVGLvPermisoUsuariosImprimir);
        // The load leaves this right off even though creating documents is allowed; it is turned
        // on by proIniciar_Restricciones(true).
        QVERIFY(!s.ZUVGLvPermisoDocumentosClinicosCrearRespaldo);
        QCOMPARE(s.ZUVGLvSesionModo, 0);
    }

    void menuPlantillas_data()
    {
        // The preference is a mode followed by pairs of title and default, split by ';'. The menu
        // is a run of triples, title, document and default, joined by '¶'. For
        // "Específicos;B;tB;A;" the pairs are (B, tB) and (A, empty), which give B¶docB¶tB and
        // A¶docA¶ in the chosen order.
        QTest::addColumn<QString>("preferencia");
        QTest::addColumn<QString>("menu");
        QTest::newRow("elegidas en su orden")
            << "Específicos;B;tB;A;" << QString("B¶docB¶tB¶A¶docA¶");
        // An empty default still takes its place in the triple, hence the double '¶': one closes
        // the empty third part of A and its neighbour starts the next triple.
        QTest::newRow("todas") << "Todos" << QString("A¶docA¶¶B¶docB¶");
        QTest::newRow("todas con predeterminada") << "Todos;B;tB" << QString("A¶docA¶¶B¶docB¶tB");
        QTest::newRow("todos distingue mayúsculas") << "todos;A;tA" << QString("A¶docA¶tA");
        // C is inactive and Z does not exist. Each is dropped together with its default, so the
        // pairs after them stay aligned.
        QTest::newRow("inactiva o inexistente fuera")
            << "Específicos;C;tC;Z;tZ;A;tA" << QString("A¶docA¶tA");
        QTest::newRow("par sin predeterminada") << "Específicos;B" << QString("B¶docB¶");
        // The apostrophe must not upset the lookup. No template has that title, so its pair is
        // dropped and B still receives its own default "y".
        QTest::newRow("título con apóstrofo") << "Específicos;O'Brien;x;B;y" << QString("B¶docB¶y");
        QTest::newRow("ninguna elegida") << "Específicos" << QString();
    }
    void menuPlantillas()
    {
        QFETCH(QString, preferencia);
        QFETCH(QString, menu);
        const QString sql = "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) "
                            "VALUES (?, ?, ?)";
        QVERIFY(ejecutar(sql, {"docB", "B", true}));
        QVERIFY(ejecutar(sql, {"docA", "A", true}));
        QVERIFY(ejecutar(sql, {"docC", "C", false}));
        QVERIFY(ejecutar("UPDATE Usuarios SET KXpreferenciaDCMostrar = ? WHERE Nombre = ?",
                         {preferencia, "Ana"}));
        QVERIFY(core::funBD_Datos("Ana"));
        QCOMPARE(sesion().ZUVGLvPlantillasMenu, menu);
        // The raw list is kept whole, including empty elements and titles that did not reach the
        // menu.
        QCOMPARE(sesion().ZUVGLvPrefDCMostrar, preferencia.split(';'));
    }

    void sinPlantillasActivas()
    {
        QVERIFY(ejecutar("INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) "
                         "VALUES (?, ?, ?)",
                         {"docA", "A", false}));
        QVERIFY(core::funBD_Datos("Ana"));
        QCOMPARE(sesion().ZUVGLvPlantillasMenu, QString());
    }

    void muchasPlantillas()
    {
        // No 8-bit limit on the number of templates or preference elements.
        QStringList preferencia{"Específicos"};
        const bool ok = data::Bd::transaccion(sesion().ZUVGLvConexionDatos, [&](data::Conexion &c) {
            for (int i = 0; i < 300; ++i) {
                // Padded to three digits, so 7 becomes "T007" and the titles sort as text in the
                // same order as their numbers.
                const QString titulo = QString("T%1").arg(i, 3, 10, QChar('0'));
                if (!c.ejecutar("INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) "
                                "VALUES (?, ?, ?)",
                                {"d" + titulo, titulo, true})
                         .ok)
                    return false;
                preferencia << titulo << "p" + titulo;
            }
            return true;
        });
        QVERIFY(ok);
        QVERIFY(ejecutar("UPDATE Usuarios SET KXpreferenciaDCMostrar = ? WHERE Nombre = ?",
                         {preferencia.join(';'), "Ana"}));
        QVERIFY(core::funBD_Datos("Ana"));
        const QStringList menu = sesion().ZUVGLvPlantillasMenu.split(QChar(0x00B6));
        // 300 templates with three parts each make 900. The preference itself has 601 elements:
        // the mode and 300 pairs. The last triple starts at 299 × 3 = 897.
        QCOMPARE(menu.size(), 900);
        QCOMPARE(menu.mid(897), (QStringList{"T299", "dT299", "pT299"}));
    }

    void fallasDeCarga_data()
    {
        // An invalid valor means the statement takes no parameter. An empty sentencia means the
        // failure belongs to the account query, whose text is long and is compared by its
        // beginning.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("sentencia"); // the detail logged
        const QString usuario = " WHERE Nombre = 'Ana'";
        QTest::newRow("sin OpcionesZUV")
            << "DELETE FROM OpcionesZUV" << QVariant() << "SELECT * FROM OpcionesZUV";
        QTest::newRow("sin OpcionesKX")
            << "DELETE FROM OpcionesKX" << QVariant() << "SELECT * FROM OpcionesKX";
        QTest::newRow("entero NULL") << "UPDATE OpcionesZUV SET PredetPacienteGenero = ?" << kNulo
                                     << "SELECT * FROM OpcionesZUV";
        // The largest signed 16-bit value is 32767. 40000 must make the load fail instead of
        // wrapping round to 40000 - 65536 = -25536.
        QTest::newRow("entero de más de 16 bits")
            << "UPDATE OpcionesZUV SET PredetPacienteTipoDocID = ?" << QVariant(40000)
            << "SELECT * FROM OpcionesZUV";
        QTest::newRow("booleano NULL")
            << "UPDATE OpcionesZUV SET InformesImagen = ?" << kNulo << "SELECT * FROM OpcionesZUV";
        QTest::newRow("minutos NULL")
            << "UPDATE OpcionesKX SET ActualizarCada = ?" << kNulo << "SELECT * FROM OpcionesKX";
        QTest::newRow("opción NULL")
            << "UPDATE OpcionesKX SET AdjuntoModificar = ?" << kNulo << "SELECT * FROM OpcionesKX";
        QTest::newRow("permiso con pocos elementos")
            << "UPDATE Usuarios SET ZUVpermisosUsuarios = ?" + usuario << QVariant("1;1;1")
            << QString();
        // Position 0 is readable and the fault is at position 1: one unreadable element is enough
        // to fail the load.
        QTest::newRow("permiso ilegible") << "UPDATE Usuarios SET KXpermisosInformes = ?" + usuario
                                          << QVariant("1;sí;0;0;0") << QString();
        QTest::newRow("permiso NULL")
            << "UPDATE Usuarios SET KXpermisosDocumentosClinicos = ?" + usuario << kNulo
            << QString();
        QTest::newRow("preferencia de plantillas NULL")
            << "UPDATE Usuarios SET KXpreferenciaDCMostrar = ?" + usuario << kNulo << QString();
        QTest::newRow("preferencia booleana NULL")
            << "UPDATE Usuarios SET KXpreferenciaDCFirma = ?" + usuario << kNulo << QString();
        QTest::newRow("cuenta inexistente")
            << "DELETE FROM Usuarios" + usuario << QVariant() << QString();
    }
    void fallasDeCarga()
    {
        QFETCH(QString, sql);
        QFETCH(QVariant, valor);
        QFETCH(QString, sentencia);
        // kNulo is a valid QVariant, so it goes in as one NULL parameter; QVariant() is not, and
        // gives an empty parameter list.
        QVERIFY(ejecutar(sql, valor.isValid() ? QVariantList{valor} : QVariantList{}));

        QVERIFY(!cargarConError("Ana"));

        const QVector<QStringList> lineas = lineasRegistro();
        // Exactly one line: a failure must not be logged a second time on its way out of the load.
        QCOMPARE(lineas.size(), 1);
        const QStringList &campos = lineas.first();
        QCOMPARE(campos.size(), 10);
        QCOMPARE(campos.at(3), QString("APLmAPP_Iniciar"));
        QCOMPARE(campos.at(4), QString("funBD_Datos"));
        if (!sentencia.isEmpty())
            QCOMPARE(campos.at(6), sentencia);
        else
            QVERIFY(campos.at(6).startsWith("SELECT Nombre, ZUVpermisosPacientes"));
        QVERIFY(!campos.at(9).isEmpty()); // the description
    }

    void fallaDeCuentaDejaLasOpcionesYNingunUsuario()
    {
        QVERIFY(ejecutar("UPDATE Usuarios SET ZUVpermisosPacientes = ? WHERE Nombre = ?",
                         {"1;1", "Ana"}));
        QVERIFY(!cargarConError("Ana"));
        // Read before the failing step, kept; the failure came after the name was read.
        QCOMPARE(sesion().ZUVGLvPacientesFormatoEdad, QString("Automático"));
        QCOMPARE(sesion().ZUVGLvInformesLinea1, QString("Clinara"));
        QCOMPARE(lineasRegistro().first().at(5), QString("Ana"));

        // The second case needs an empty log; otherwise first() would return the line of the
        // failure above.
        nuevaClinica();
        // This failure comes before the account is read, which is why field 5 is expected to be
        // empty.
        QVERIFY(ejecutar("DELETE FROM OpcionesKX"));
        QVERIFY(!cargarConError("Ana"));
        QCOMPARE(lineasRegistro().first().at(5), QString()); // no account read yet
    }

    void carpetaDeRecuperacionImposible()
    {
        // The per-user folder is a file: nothing can be created under it.
        const QString archivo = m_clinica->programa() + "no-es-carpeta";
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        data::Carpetas::establecerUsuario(archivo);
        const bool ok = cargarConError("Ana");
        // Restored before the checks, since a failing QVERIFY would return and leave the per-user
        // folder pointing at a file.
        data::Carpetas::establecerUsuario(m_clinica->usuario());
        QVERIFY(!ok);
        QCOMPARE(lineasRegistro().first().at(4), QString("funBD_Datos"));
    }

    void respaldoSoloLectura()
    {
        // Inserted before the backup is made, so the copy holds it and the menu read from the copy
        // can prove which store was used.
        QVERIFY(ejecutar("INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) "
                         "VALUES (?, ?, ?)",
                         {"docA", "A", true}));
        QTemporaryDir copia;
        const QString archivo = copia.path() + "/copia.zuvdb";
        // A backup copy is a plain SQLite file in rollback-journal mode.
        QVERIFY(m_clinica->crearRespaldo(archivo));
        QVERIFY(QDir(copia.path()).mkdir("Respaldo ZUV"));
        // Opening a backup takes both values: the connection to the copy and the data folder
        // beside it. They must be set before the load, which reads them from the session.
        sesion().ZUVGLvConexionDatos = data::Conexiones::cadenaRespaldo(archivo);
        sesion().ZUVGLvCarpetaDatos = copia.path() + "/Respaldo ZUV/";
        QVERIFY(core::funBD_Datos("Ana"));
        QCOMPARE(sesion().ZUVGLvPlantillasMenu, QString("A¶docA¶"));
        QCOMPARE(core::DatosTrabajo::cadenaInformes(), sesion().ZUVGLvConexionDatos);

        // The caption of the main window is checked with the real one below.
        core::proIniciar_Restricciones(true);

        const data::Sesion &s = sesion();
        QCOMPARE(s.ZUVGLvSesionModo, 1);
        QVERIFY(s.soloLectura());

        // Every write through the data layer fails, whatever it touches.
        const QByteArray antes = [&] {
            QFile f(archivo);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        const QString cadena = s.ZUVGLvConexionDatos;
        QVERIFY(!data::Bd::ejecutar(cadena,
                                    "INSERT INTO Pacientes (NoHistoria, Nombre) VALUES "
                                    "(?, ?)",
                                    {"1", "Paciente"})
                     .ok);
        QVERIFY(!data::Bd::ejecutarUno(cadena, "UPDATE Usuarios SET Frase = ? WHERE Nombre = ?",
                                       {"x", "Ana"})
                     .ok);
        QVERIFY(!data::Bd::ejecutar(cadena, "DELETE FROM EstructuraDocumentos").ok);
        QVERIFY(!data::Bd::ejecutar(cadena, "CREATE TABLE Nueva (a INTEGER)").ok);
        // The body returns the failed statement's ok, so the transaction as a whole has to report
        // failure too.
        QVERIFY(!data::Bd::transaccion(cadena, [](data::Conexion &c) {
            return c.ejecutar("UPDATE OpcionesKX SET Actualizar = ?", {true}).ok;
        }));
        QFile despues(archivo);
        QVERIFY(despues.open(QIODevice::ReadOnly));
        QCOMPARE(despues.readAll(), antes);
        // Reading still works.
        QVERIFY(data::Bd::consultar(cadena, "SELECT Nombre FROM Usuarios").ok);
    }

    void restriccionesDeRespaldo()
    {
        QVERIFY(core::funBD_Datos("Ana")); // every right granted
        // Must follow the load, which is what grants the rights being taken away here.
        core::proIniciar_Restricciones(true);
        const data::Sesion &s = sesion();
        // Only the looking rights stay.
        QVERIFY(s.ZUVGLvPermisoPacientesAcceso);
        QVERIFY(s.ZUVGLvPermisoEntidadesAcceso);
        QVERIFY(s.ZUVGLvPermisoUsuariosAcceso);
        QVERIFY(s.ZUVGLvPermisoAdjuntosAcceso);
        QVERIFY(s.ZUVGLvPermisoDocumentosClinicosAcceso);
        QVERIFY(s.ZUVGLvPermisoOcupacionesAcceso);
        // Off already after the load, which never reads position 0 of that text; the restrictions
        // did not remove it.
        QVERIFY(!s.ZUVGLvPermisoProfesionalesAcceso);
        // Kept by hand: a right added to the session is covered here once it is added to this
        // list.
        for (bool quitado :
             {s.ZUVGLvPermisoPacientesCrear,          s.ZUVGLvPermisoPacientesEditar,
              s.ZUVGLvPermisoPacientesEliminar,       s.ZUVGLvPermisoPacientesImprimir,
              s.ZUVGLvPermisoEntidadesCrear,          s.ZUVGLvPermisoEntidadesEditar,
              s.ZUVGLvPermisoEntidadesEliminar,       s.ZUVGLvPermisoEntidadesImprimir,
              s.ZUVGLvPermisoUsuariosCrear,           s.ZUVGLvPermisoUsuariosEditar,
              s.ZUVGLvPermisoUsuariosEliminar,        s.ZUVGLvPermisoUsuariosImprimir,
              s.ZUVGLvPermisoProfesionalesCrear,      s.ZUVGLvPermisoProfesionalesEditar,
              s.ZUVGLvPermisoProfesionalesEliminar,   s.ZUVGLvPermisoProfesionalesImprimir,
              s.ZUVGLvPermisoAdjuntosCrear,           s.ZUVGLvPermisoAdjuntosEditar,
              s.ZUVGLvPermisoAdjuntosEliminar,        s.ZUVGLvPermisoAdjuntosImprimir,
              s.ZUVGLvPermisoDocumentosClinicosCrear, s.ZUVGLvPermisoDocumentosClinicosImprimir,
              s.ZUVGLvPermisoOcupacionesCrear,        s.ZUVGLvPermisoOcupacionesEditar,
              s.ZUVGLvPermisoOcupacionesEliminar,     s.ZUVGLvPermisoOcupacionesImprimir,
              s.ZUVGLvPermisoRespaldoAcceso,          s.ZUVGLvPermisoConfiguracionAcceso,
              s.ZUVGLvPermisoInformesAcceso,          s.ZUVGLvPermisosEditables})
            QVERIFY(!quitado);
        // The right to create documents is exchanged for this one. restriccionesSinCrearDocumentos
        // checks the opposite case, where there was nothing to exchange.
        QVERIFY(s.ZUVGLvPermisoDocumentosClinicosCrearRespaldo);
    }

    void restriccionesSinCrearDocumentos()
    {
        // Access and print are granted but not create, so the backup must not hand out a creation
        // right the account never had.
        QVERIFY(ejecutar("UPDATE Usuarios SET KXpermisosDocumentosClinicos = ? WHERE Nombre = ?",
                         {"1;0;0;0;1", "Ana"}));
        QVERIFY(core::funBD_Datos("Ana"));
        core::proIniciar_Restricciones(true);
        QVERIFY(!sesion().ZUVGLvPermisoDocumentosClinicosCrear);
        QVERIFY(!sesion().ZUVGLvPermisoDocumentosClinicosCrearRespaldo);
        QVERIFY(sesion().ZUVGLvPermisoDocumentosClinicosAcceso);
    }

    void sinRespaldoNoRestringe()
    {
        QVERIFY(core::funBD_Datos("Ana"));
        // With false the call must change nothing: mode 0 and the rights stay as the load left
        // them.
        core::proIniciar_Restricciones(false);
        QCOMPARE(sesion().ZUVGLvSesionModo, 0);
        QVERIFY(sesion().ZUVGLvPermisoPacientesCrear);
        QVERIFY(sesion().ZUVGLvPermisosEditables);
        QVERIFY(!sesion().ZUVGLvPermisoDocumentosClinicosCrearRespaldo);
    }

    // The program's wiring: the launcher's windows of this library and the
    // main window the sign-in road builds, loaded by the real loader and
    // restricted by the real restrictions.
    void arranqueConectado()
    {
        // Installation comes first, because the window codes checked next and the main window
        // built below depend on what it registers. An empty list is the expected result.
        QCOMPARE(app::instalarPrograma(), QStringList());
        for (int codigo : {1, 2, 4})
            QVERIFY(core::ventanaRegistrada(codigo));

        const QString datos = carpetaDeDatos();
        QVERIFY(core::funBD_Datos("Ana"));
        QCOMPARE(sesion().ZUVGLvCarpetaDatos, datos);
        QVERIFY(sesion().ZUVGLvPermisosEditables);
        // Built after the load and before the restrictions, which change its caption. They receive
        // just a flag, so the window has to exist by then for them to find it. The scoped pointer
        // deletes it when the test ends.
        QScopedPointer<QWidget> principal(core::inicioVentanaPrincipal().crearVentanaPrincipal());
        QVERIFY(principal);
        QCOMPARE(principal->objectName(), QString("APLwAPP"));
        auto *titulo = principal->findChild<QLabel *>("BarraTituloTXT");
        QVERIFY(titulo);
        core::proIniciar_Restricciones(true);
        // The window title keeps its mixed case, while the label in the title bar shows the same
        // text in capitals.
        QCOMPARE(principal->windowTitle(), QString("Clinara | Respaldo de seguridad"));
        QCOMPARE(titulo->text(), QString("CLINARA | RESPALDO DE SEGURIDAD"));
        QVERIFY(!sesion().ZUVGLvPermisosEditables);
        QCOMPARE(sesion().ZUVGLvSesionModo, 1);
    }
};

QTEST_MAIN(TstDatosTrabajo)
#include "tst_datostrabajo.moc"
