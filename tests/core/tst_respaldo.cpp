/*
 * Drives the sign-in window over backup copies of a fixture clinic's store, from picking the copy
 * to signing in on it or being refused. One SesionPrueba serves the whole run; it is reset, and
 * the folder for the copies replaced, before each test. A typical test makes a copy, opens the
 * window with m->iniciar, picks the copy with elegir and presses mAccesoR_BotonContinuar. It then
 * reads the messages, status texts, panels and data::sesion() that the click left behind. Changes
 * to the accounts have to be made before the copy is taken, because sign-in then reads the copy
 * and not the working store.
 */
#include "SesionPrueba.h"

#include "core/Recordatorio.h"
#include "data/Bd.h"
#include "data/Clave.h"
#include "data/Conexiones.h"
#include "data/Esquema.h"
#include "fixtures/TecladoClave.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>

using P = SesionPrueba;

class TstRespaldo : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m;
    // Held by pointer so that init can swap in a new folder. Destroying a QTemporaryDir deletes
    // its contents, so copies do not pass from one test to the next.
    std::unique_ptr<QTemporaryDir> m_copias;

    // A backup copy of the clinic's store, in rollback-journal mode.
    QString hacerRespaldo(const QString &nombre = "copia.zuvdb")
    {
        // A failed backup comes back as an empty string, which callers check with isEmpty() before
        // they use the path.
        const QString ruta = m_copias->filePath(nombre);
        return m->clinica.crearRespaldo(ruta) ? ruta : QString();
    }

    // This box shows the bare file name. The full path travels in its tooltip and in its "tag"
    // property, so tests about the path read those and not the text.
    static QLineEdit *casilla(QWidget *w) { return P::hijo<QLineEdit>(w, "mAccesoR_Desc2"); }
    // click() runs directly connected handlers before it returns, so the checks can follow on the
    // next line. A disabled button would ignore it.
    static void pulsar(QWidget *w, const char *boton) { P::hijo<QPushButton>(w, boton)->click(); }
    // The backup panel with `ruta` picked through the file dialog.
    void elegir(core::ZUVwIniciarSesion *w, const QString &ruta) { m->elegirRespaldo(w, ruta); }

private Q_SLOTS:
    void initTestCase()
    {
        // Built once for the run. If the check below fails, Qt Test skips the test functions, so
        // they need not check m again.
        m = std::make_unique<SesionPrueba>();
        QVERIFY(m->ok);
    }
    void init()
    {
        // Qt Test calls init before each data row as well as before each plain test, so every row
        // starts from a reset session and an empty folder.
        m->reiniciar();
        m_copias = std::make_unique<QTemporaryDir>();
    }
    // Lets the fixture go as soon as the last test ends, instead of leaving it to the destructor
    // of the test object.
    void cleanupTestCase() { m.reset(); }

    void lineaComandoAbreElPanel_data()
    {
        QTest::addColumn<QString>("linea");
        QTest::newRow("LC_T1") << "LC_T1";
        QTest::newRow("LC_T3") << "LC_T3";
        // Words after the switch must not stop it from being recognised, so the command line
        // cannot be compared as a whole.
        QTest::newRow("LC_T1 con mas") << "LC_T1 algo mas";
    }
    void lineaComandoAbreElPanel()
    {
        QFETCH(QString, linea);
        const QString ruta = m_copias->filePath("guardada.zuvdb");
        // Only the path is remembered here; no file is created at it. The panel must still open
        // and show the name, since the file is not needed until Continue is pressed.
        QVERIFY(core::Recordatorio::guardarRespaldo(ruta).ok);
        core::ZUVwIniciarSesion *w = m->iniciar(linea);
        QVERIFY(P::panelVisible(w, "mAccesoR_Frame"));
        QVERIFY(!P::panelVisible(w, "mContraseña_Frame"));
        // With the switch given, the window must go straight to the backup panel without first
        // trying the ordinary connection, which would have left this status text.
        QVERIFY(!m->estados.contains("Estableciendo conexion de datos..."));
        QVERIFY(
            m->estados.contains("Obteniendo información para acceder a respaldo de seguridad..."));
        // The last status is an empty text: the progress line is cleared once the panel is ready.
        QCOMPARE(m->estados.last(), QString());
        QCOMPARE(P::hijo<QLabel>(w, "Label1")->text(),
                 QString("INICIO DE SESIÓN\nRESPALDO DE SEGURIDAD"));
        QCOMPARE(casilla(w)->text(), QString("guardada.zuvdb"));
        QCOMPARE(casilla(w)->toolTip(), ruta);
    }

    void sinRuta()
    {
        core::ZUVwIniciarSesion *w = m->iniciar("LC_T1");
        QCOMPARE(casilla(w)->text(), QString());
        pulsar(w, "mAccesoR_BotonContinuar");
        // Nothing is remembered after init, so Continue has no path to work with. It answers with
        // an information message and leaves the panel open for another choice.
        QCOMPARE(m->mensajes(), QStringList{"Hace falta la información del respaldo de seguridad"});
        QCOMPARE(m->iconos().last(), ui::IconoMensaje::Informacion);
        QVERIFY(P::panelVisible(w, "mAccesoR_Frame"));
    }

    void rutaEquivocada()
    {
        const QString ruta = m_copias->filePath("movida.zuvdb");
        // The remembered path names a file that was never created. This ends in a message on the
        // same panel, whereas a file that exists but cannot be read leads to the connection error
        // panel, as in archivoDanado.
        QVERIFY(core::Recordatorio::guardarRespaldo(ruta).ok);
        core::ZUVwIniciarSesion *w = m->iniciar("LC_T1");
        pulsar(w, "mAccesoR_BotonContinuar");
        QCOMPARE(m->mensajes(),
                 QStringList{"El nombre o la ubicación del respaldo de seguridad no es correcto"});
        QCOMPARE(m->iconos().last(), ui::IconoMensaje::Informacion);
        QVERIFY(P::panelVisible(w, "mAccesoR_Frame"));
        // The session must not be pointed at the backup before the file is known to be there.
        QVERIFY(!data::Conexiones::esRespaldo(data::sesion().ZUVGLvConexionDatos));
    }

    void respaldoValidoSoloLectura()
    {
        const QString ruta = hacerRespaldo();
        QVERIFY(!ruta.isEmpty());
        core::ZUVwIniciarSesion *w = m->iniciar("LC_T1");
        elegir(w, ruta);
        QCOMPARE(casilla(w)->text(), QString("copia.zuvdb"));
        // Cleared after the pick, so the list compared below holds only what the click on Continue
        // produces.
        m->estados.clear();
        pulsar(w, "mAccesoR_BotonContinuar");
        QVERIFY(m->mensajes().isEmpty());
        // The order matters as well as the texts. The path is saved after the connection is made
        // and before the accounts are loaded, so a copy that cannot be opened is not remembered.
        QCOMPARE(m->estados,
                 QStringList({QString(), "Estableciendo conexion de datos...",
                              "Guardando información de acceso a respaldo de seguridad...",
                              "Cargando cuentas de acceso..."}));
        QVERIFY(w->conexionRespaldo());
        // A reference, not a snapshot: the rights checked further down are read through it after
        // the sign-in has changed them.
        const data::Sesion &s = data::sesion();
        QVERIFY(s.ZUVGLvConexionDatos.startsWith(
            "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + ruta + ";"));
        // The data folder is looked for beside the copy, in the same directory, and not beside the
        // working store.
        QCOMPARE(s.ZUVGLvCarpetaDatos, m_copias->path() + "/Respaldo ZUV/");
        QCOMPARE(core::Recordatorio::leerRespaldo(), ruta);
        // leerRespaldo returns the whole path, yet the file on disk must not contain the name
        // "copia" as plain bytes.
        QFile ar(core::Recordatorio::rutaRespaldo());
        QVERIFY(ar.open(QIODevice::ReadOnly));
        QVERIFY(!ar.readAll().contains("copia"));

        // The accounts come from the copy.
        QCOMPARE(P::filas(w), QStringList({"Ana Pérez", "Carla"}));
        m->estados.clear();
        P::entrar(w, "Ana Pérez", "clave");
        QCOMPARE(m->estados,
                 QStringList({"Cargando APP...", "Cargando datos...",
                              "Estableciendo restricciones de acceso...", "Cargando interface...",
                              "Ahora sí, bienvenido a Clinara :D"}));
        // The real restrictions: read-only rights and the backup caption on the
        // real main window.
        QCOMPARE(m->cargadas, QStringList{"Ana Pérez"});
        QCOMPARE(s.ZUVGLvSesionModo, 1);
        QVERIFY(!s.ZUVGLvPermisosEditables);
        QVERIFY(!s.ZUVGLvPermisoPacientesCrear);
        QVERIFY(s.ZUVGLvPermisoPacientesAcceso);
        QVERIFY(P::principalVisible());
        QCOMPARE(P::principal()->windowTitle(), QString("Clinara | Respaldo de seguridad"));
        QCOMPARE(P::hijo<QLabel>(P::principal(), "BarraTituloTXT")->text(),
                 QString("CLINARA | RESPALDO DE SEGURIDAD"));

        // The driver itself refuses to write.
        const data::ResultadoBd escritura = data::Bd::ejecutar(
            s.ZUVGLvConexionDatos, "UPDATE Usuarios SET Frase = ? WHERE Nombre = ?",
            {"x", "Ana Pérez"});
        QVERIFY(!escritura.ok);
        // SQLite reports "attempt to write a readonly database". Checking the text keeps the test
        // from passing on some other failure, such as a wrong column name.
        QVERIFY2(escritura.error.descripcion.contains("readonly", Qt::CaseInsensitive),
                 qPrintable(escritura.error.descripcion));
        // The column must still be null afterwards, so the refused UPDATE left no trace.
        QVERIFY(data::Bd::consultar(s.ZUVGLvConexionDatos,
                                    "SELECT Frase FROM Usuarios WHERE Nombre = ?", {"Ana Pérez"})
                    .valor(0, "Frase")
                    .isNull());
    }

    // A backup copy an earlier build made is signed in on through a working
    // copy upgraded to this version (the copy itself stays as it is); one a
    // newer program made is refused, named, and the panel stays.
    void respaldoDeOtraVersion_data()
    {
        QTest::addColumn<int>("version");
        // Both rows are relative to kVersion, so they remain one step older and one step newer
        // when the schema version grows.
        QTest::newRow("anterior") << data::Esquema::kVersion - 1;
        QTest::newRow("más nueva") << data::Esquema::kVersion + 1;
    }
    void respaldoDeOtraVersion()
    {
        QFETCH(int, version);
        // Reads the stored version through a connection of its own, so the same check serves for
        // the picked copy and for whatever store the session ends up using.
        const auto versionDe = [](const QString &cadena) {
            data::Conexion c(cadena);
            return data::Esquema::versionGuardada(c);
        };
        const QString ruta = hacerRespaldo();
        QVERIFY(!ruta.isEmpty());
        {
            // The copy's version written as that program left it, in the
            // copy's own journal mode.
            data::FuenteDatos f;
            // The source is described by hand because the connection string for a backup opens it
            // read-only, and this step has to write. The enclosing block ends the connection
            // before the window opens the file.
            f.driver = "QSQLITE";
            f.archivo = ruta;
            data::Conexion c(f, /*crearArchivo=*/false);
            QVERIFY(c.abierta());
            QVERIFY(data::Esquema::guardarVersion(c, version, nullptr));
            // WAL mode is recorded in the database file and outlasts the connection. Going back to
            // DELETE, SQLite's rollback journal, has to be the last step on this connection.
            QVERIFY(c.ejecutar("PRAGMA journal_mode=DELETE").ok);
        }
        // Confirms the set-up before the window is involved, so a later mismatch can only come
        // from the sign-in.
        QCOMPARE(versionDe(data::Conexiones::cadenaRespaldo(ruta)), version);

        core::ZUVwIniciarSesion *w = m->iniciar("LC_T1");
        elegir(w, ruta);
        pulsar(w, "mAccesoR_BotonContinuar");
        const QString sesion = data::sesion().ZUVGLvConexionDatos;
        if (version > data::Esquema::kVersion) {
            QCOMPARE(m->mensajes().size(), 1);
            // The refusal has to name both the version found and the full path, so the user can
            // tell which copy is meant.
            QVERIFY2(m->mensajes().first().contains(QString("es de la versión %1").arg(version)) &&
                         m->mensajes().first().contains(ruta),
                     qPrintable(m->mensajes().first()));
            QVERIFY(P::panelVisible(w, "mAccesoR_Frame"));
            QVERIFY(!data::Conexiones::esRespaldo(sesion));
        } else {
            QVERIFY2(m->mensajes().isEmpty(), qPrintable(m->mensajes().join('|')));
            QVERIFY(w->conexionRespaldo());
            // An older copy is opened through another file, so the session's connection must not
            // mention the picked path. That other file must already be at kVersion.
            QVERIFY(!sesion.contains(ruta));
            QCOMPARE(versionDe(sesion), data::Esquema::kVersion);
            QCOMPARE(P::filas(w), QStringList({"Ana Pérez", "Carla"}));
            // Although the connection goes elsewhere, the data folder and the remembered path
            // still belong to the copy the user picked.
            QCOMPARE(data::sesion().ZUVGLvCarpetaDatos, m_copias->path() + "/Respaldo ZUV/");
            QCOMPARE(core::Recordatorio::leerRespaldo(), ruta);
        }
        // Holds for both rows: neither upgrading a working copy nor refusing a newer one may
        // change the version stored in the picked file.
        QCOMPARE(versionDe(data::Conexiones::cadenaRespaldo(ruta)), version);
    }

    void siguienteInicioMuestraElMismoArchivo()
    {
        const QString ruta = hacerRespaldo("otra copia.zuvdb");
        core::ZUVwIniciarSesion *w = m->iniciar("LC_T3");
        elegir(w, ruta);
        pulsar(w, "mAccesoR_BotonContinuar");
        // A second window, opened with the other switch, must show what the first one saved on
        // connecting. The space in the file name has to survive being stored and read back.
        core::ZUVwIniciarSesion *otra = m->iniciar("LC_T1");
        QCOMPARE(casilla(otra)->text(), QString("otra copia.zuvdb"));
        QCOMPARE(casilla(otra)->property("tag").toString(), ruta);
    }

    void claveAntiguaNoSeEscribeEnElRespaldo()
    {
        // Stores the password as plain text instead of a hash, and does so before the copy is made
        // so that the copy carries it.
        QVERIFY(m->ejecutar("UPDATE Usuarios SET Contraseña = ? WHERE Nombre = ?",
                            {"CLAVE", "Ana Pérez"}));
        const QString ruta = hacerRespaldo();
        core::ZUVwIniciarSesion *w = m->iniciar("LC_T1");
        elegir(w, ruta);
        pulsar(w, "mAccesoR_BotonContinuar");
        P::entrar(w, "Ana Pérez", "clave");
        QCOMPARE(m->cargadas, QStringList{"Ana Pérez"});
        // Typing "clave" is accepted against the stored "CLAVE", and the value in the copy must
        // remain that plain text after the sign-in.
        QCOMPARE(data::Bd::consultar(data::sesion().ZUVGLvConexionDatos,
                                     "SELECT Contraseña FROM Usuarios WHERE Nombre = ?",
                                     {"Ana Pérez"})
                     .valor(0, "Contraseña")
                     .toString(),
                 QString("CLAVE"));
    }

    // An account that must choose its password at sign-in (none yet, or
    // one the users window gave) cannot store it in a backup copy, which is
    // never written: it is told so once, with no dialog, no error window and
    // no attempt counted, and the account list stays. An account with a
    // password of its own signs in on the copy as ever.
    void cuentaQueDebeElegirContrasena_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::newRow("sin contraseña, su nombre") << QString();
        QTest::newRow("contraseña dada") << "DADA1";
        QTest::newRow("contraseña propia") << "PROPIA1";
    }
    void cuentaQueDebeElegirContrasena()
    {
        QFETCH(QString, clave);
        // Also written to Activo below. Only "PROPIA1" gets true; the missing password and "DADA1"
        // get false and so have to be replaced at sign-in.
        const bool propia = clave == "PROPIA1";
        // A null QVariant of string type is bound as SQL NULL, which means no password at all.
        // Hashing the empty string would store a value instead.
        QVERIFY(m->ejecutar("UPDATE Usuarios SET Contraseña = ?, Activo = ? WHERE Nombre = ?",
                            {clave.isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                             : QVariant(data::Clave::hash(clave)),
                             propia, "Carla"}));
        const QString ruta = hacerRespaldo();
        core::ZUVwIniciarSesion *w = m->iniciar("LC_T1");
        elegir(w, ruta);
        pulsar(w, "mAccesoR_BotonContinuar");
        // Ready to fill in a password dialog should one open. The test would then go on and fail
        // on the dialog list below instead of waiting for input.
        m->plataforma().alEjecutar = [](QDialog &d) {
            return TecladoClave::llenar(d, {"nueva1", "nueva1"});
        };
        m->plataforma().dialogos.clear();
        // The errors shown are counted before and after, so that only those caused by this sign-in
        // matter.
        const int errores = int(m->clinica.erroresMostrados().size());
        // An account without a password is entered with its own name, "carla". The others are
        // typed in lower case, so "PROPIA1" is accepted as "propia1".
        P::entrar(w, "Carla", clave.isEmpty() ? "carla" : clave.toLower());
        QCOMPARE(int(m->clinica.erroresMostrados().size()), errores);
        QCOMPARE(w->ingresoIntentos(), 0);
        // The account with its own password ends here. The return leaves only this data row; the
        // remaining checks are for the two refused rows.
        if (propia) {
            QVERIFY(m->mensajes().isEmpty());
            QCOMPARE(m->cargadas, QStringList{"Carla"});
            return;
        }
        QCOMPARE(m->plataforma().dialogos, QStringList());
        QCOMPARE(m->mensajes(),
                 QStringList{"¡Upps lo siento!, la cuenta 'Carla' debe elegir su contraseña antes "
                             "de abrir un respaldo de seguridad, y en él no se puede guardar: "
                             "inicia sesión primero en la base de datos de trabajo"});
        QVERIFY(m->cargadas.isEmpty());
        QVERIFY(w->isVisible());
        QVERIFY(P::panelVisible(w, "mContraseña_Frame"));
        QCOMPARE(P::filas(w), QStringList({"Ana Pérez", "Carla"}));
    }

    void archivoDanado()
    {
        const QString ruta = m_copias->filePath("danado.zuvdb");
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // SQLite files begin with a fixed header, which a run of 'x' does not have. The file
        // exists, so it gets past the location check and fails when it is opened.
        f.write(QByteArray(4096, 'x'));
        f.close();
        core::ZUVwIniciarSesion *w = m->iniciar("LC_T1");
        elegir(w, ruta);
        pulsar(w, "mAccesoR_BotonContinuar");
        QVERIFY(P::panelVisible(w, "mConectarEr_Frame"));
        QVERIFY(
            P::hijo<QPlainTextEdit>(w, "mConectarEr_Text2")->toPlainText().contains("Número : "));
        // A copy that failed to open must not be offered again at the next start.
        QVERIFY(!QFile::exists(core::Recordatorio::rutaRespaldo()));
        // "Continuar con un respaldo" brings the panel back.
        pulsar(w, "mConectarEr_BotonAccesoR");
        QVERIFY(P::panelVisible(w, "mAccesoR_Frame"));
        QVERIFY(!P::panelVisible(w, "mConectarEr_Frame"));
    }

    void desdeLaFallaDeConexion()
    {
        // The copy has to be made first, since the next line deletes the store it is taken from.
        QVERIFY(m->clinica.crearRespaldo(m_copias->filePath("lejos.zuvdb")));
        QVERIFY(m->clinica.eliminarAlmacen());
        // No switch this time: an ordinary start fails for want of a store, and the error panel
        // offers the way to the backup.
        core::ZUVwIniciarSesion *w = m->iniciar();
        QVERIFY(P::panelVisible(w, "mConectarEr_Frame"));
        pulsar(w, "mConectarEr_BotonAccesoR");
        QVERIFY(P::panelVisible(w, "mAccesoR_Frame"));
        elegir(w, m_copias->filePath("lejos.zuvdb"));
        pulsar(w, "mAccesoR_BotonContinuar");
        // With the working store gone, these names can only have come from the copy.
        QCOMPARE(P::filas(w), QStringList({"Ana Pérez", "Carla"}));
    }

    void borradorYCancelar()
    {
        const QString ruta = m_copias->filePath("guardada.zuvdb");
        QVERIFY(core::Recordatorio::guardarRespaldo(ruta).ok);
        core::ZUVwIniciarSesion *w = m->iniciar("LC_T1");
        elegir(w, QString()); // cancelled: the box keeps its file
        QCOMPARE(casilla(w)->text(), QString("guardada.zuvdb"));
        // Removing the file clears the text, the tooltip and the tag together, and deletes what
        // was remembered. A stale tag would still hold the old path behind an empty box.
        pulsar(w, "mAccesoR_BotonQuitar");
        QCOMPARE(casilla(w)->text(), QString());
        QCOMPARE(casilla(w)->toolTip(), QString());
        QCOMPARE(casilla(w)->property("tag").toString(), QString());
        QVERIFY(!QFile::exists(core::Recordatorio::rutaRespaldo()));
        elegir(w, ruta);
        pulsar(w, "mAccesoR_BotonQuitar"); // nothing remembered: cleared all the same
        QCOMPARE(casilla(w)->text(), QString());
    }

    void bordeDeLaCasilla()
    {
        core::ZUVwIniciarSesion *w = m->iniciar("LC_T1");
        QFrame *borde = P::hijo<QFrame>(w, "mAccesoR_Shape1");
        QCOMPARE(borde->property("colorBorde").toInt(), 14737632);
        // The focus events are sent straight to the box, so the result does not depend on the
        // desktop giving the window real focus.
        QFocusEvent entra(QEvent::FocusIn);
        QCoreApplication::sendEvent(casilla(w), &entra);
        QCOMPARE(borde->property("colorBorde").toInt(), 12431016);
        QFocusEvent sale(QEvent::FocusOut);
        QCoreApplication::sendEvent(casilla(w), &sale);
        // Losing the focus must restore the very colour the border had at the start.
        QCOMPARE(borde->property("colorBorde").toInt(), 14737632);
    }
};

QTEST_MAIN(TstRespaldo)
#include "tst_respaldo.moc"
