/*
 * Works the options window through its own widgets and checks what reaches the store, the session
 * and the disk. One store and one temporary folder serve the whole run: initTestCase() fills them,
 * and init() gives each test a new session, Ana's preferences, the location and empty message
 * records. A test usually calls prepararDocumentos(), builds the window, waits in activar(),
 * changes controls, accepts, and reads the result back with columna(). Other rows and files stay
 * for the next test, so whoever adds them removes them. File choosers take their answers from the
 * platform's `archivos` queue, which has to be filled before the click.
 */
#include "admin/APLwOpciones.h"
#include "admin/Administracion.h"
#include "core/Lanzador.h"
#include "core/RegistroAusente.h"
#include "core/Servicios.h"
#include "core/Textos.h"
#include "data/Bd.h"
#include "data/Carpetas.h"
#include "data/Clave.h"
#include "data/CuentaRetenida.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/CuentaAlEntrar.h"
#include "fixtures/FilasGuardadas.h"
#include "fixtures/ImagenesMalas.h"
#include "fixtures/InicioTrasSesion.h"
#include "fixtures/OtraEstacion.h"
#include "fixtures/PlantillasMalas.h"
#include "ui/BotonPlano.h"
#include "ui/Propiedades.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using admin::APLwOpciones;

// The options window of account "Ana" on a fixture store: its set-up from the
// signed-in state, its one activation, the tabs, the interval boxes, the
// data-folder field, the drop-down fields and the refusals.
class TstAPLwOpciones : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // The dialog hook as the fixture installed it. unaSolaInstancia() replaces it with a lambda
    // that refers to its own locals, so init() puts this one back before the next test; otherwise
    // a later dialog would run code whose variables no longer exist.
    std::function<int(QDialog &)> m_ejecutar;
    // Holds the templates, pictures, references and data folders of the tests. It is removed with
    // its contents when the test object is destroyed, so file names have to be unique only within
    // one run.
    QTemporaryDir m_dir;

    // Valid only once initTestCase() has built the store, since it dereferences m_clinica.
    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    // Check box `ItemCheck<indice>`.
    static QCheckBox *itemCheck(const APLwOpciones &w, int indice)
    {
        // The index is part of the name, so 4 looks for "ItemCheck4", while the other control
        // arrays are reached by passing control() the name and the index apart.
        return control<QCheckBox>(w, QString("ItemCheck%1").arg(indice));
    }

    // The frame's colour is kept as a plain number in a dynamic property. A widget without the
    // property gives 0, which is none of the values the tests compare with, so a missing property
    // fails the comparison.
    static qint64 borde(const QWidget *w) { return w->property("BorderColor").toLongLong(); }
    static QString tag(const QWidget *w) { return w->property(ui::kTag).toString(); }

    // Shown and active, its activation done.
    static bool activar(APLwOpciones &w)
    {
        // Waiting for the active window is not enough: the stored preferences and the location are
        // read during the activation, so a test that looked at them before activado() turns true
        // would still find the empty fields of the constructor.
        w.show();
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w) && QTest::qWaitFor([&w] { return w.activado(); });
    }

    // Marta, and Marta Ruiz as another workstation may rename her: gone.
    bool borrarMarta()
    {
        // Both names are deleted because a test may stop before or after the rename. The tests
        // also call it before adding her, when there may be no such row, so deleting nothing has
        // to count as success.
        return m_clinica->ejecutar("DELETE FROM Usuarios WHERE Nombre IN (?, ?)",
                                   {"Marta", "Marta Ruiz"});
    }

    // Shown, its activation done, whether or not it stays open.
    static bool activarAunqueCierre(APLwOpciones &w)
    {
        // The window may close itself during its activation, and waiting for it to be active could
        // then run into the timeout. Only the flag is awaited, which stays readable after the
        // window has closed.
        w.show();
        w.activateWindow();
        return QTest::qWaitFor([&w] { return w.activado(); });
    }

    static QStringList ofrecidos(const APLwOpciones &w)
    {
        // The drop-down fields share this one list widget, so the entries read here are those of
        // the field whose list was opened last. Call ItemListBoton_Click() for the wanted field
        // first.
        const QTreeWidget *lista = control<QTreeWidget>(w, "ItemListResultadosLista");
        QStringList r;
        for (int i = 0; i < lista->topLevelItemCount(); ++i)
            r << lista->topLevelItem(i)->text(0);
        return r;
    }

    // Opens field `campo`'s list and picks the entry showing `texto`.
    static void elegir(APLwOpciones &w, int campo, const QString &texto)
    {
        // Opening the list fills it for this field, so the search has to come after it. A QVERIFY2
        // that fails here leaves only this helper: the calling test is marked as failed but goes
        // on with its next line. An empty `texto` finds the blank entry, which is how the tests
        // empty a field by choice.
        w.ItemListBoton_Click(campo);
        QTreeWidget *l = control<QTreeWidget>(w, "ItemListResultadosLista");
        const QList<QTreeWidgetItem *> hallados = l->findItems(texto, Qt::MatchExactly);
        QVERIFY2(!hallados.isEmpty(), qPrintable(texto));
        // The list opens with no current entry, and Return does nothing without one, as
        // enterSinEleccionNoHaceNada() checks. The entry therefore has to be made current before
        // the key is sent.
        l->setCurrentItem(hallados.first());
        QTest::keyClick(l, Qt::Key_Return);
    }

    static void portapapeles(const QString &texto) { QGuiApplication::clipboard()->setText(texto); }

    static void escribir(const QString &ruta, const QByteArray &bytes)
    {
        // Opening for writing alone truncates the file, so writing over a template leaves only the
        // new bytes. The size is compared because write() may store fewer bytes than asked, and
        // the file is closed when `f` goes out of scope.
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    }

    // The structures and templates of the documents tests: Evolución's template
    // "Control", another structure's "Otra", a binary one, and an inactive title.
    void prepararDocumentos(const QString &valor, bool configuracion = false)
    {
        // Moves the session from the one-template folder that init() sets to the folder with
        // several structures, and by default takes away the configuration right, so that "Aceptar"
        // is about the preferences alone. A test that saves options passes true and then needs an
        // existing location. The account is read last, since the session has to hold the row as
        // just written; a test that changes the user name afterwards must read the account again
        // before saving.
        data::Sesion &s = data::sesion();
        s.ZUVGLvCarpetaPlantillas = m_dir.path() + "/PlantillasDoc/";
        s.ZUVGLvPermisoConfiguracionAcceso = configuracion;
        QVERIFY(m_clinica->ejecutar("UPDATE Usuarios SET KXpreferenciaDCMostrar = ? WHERE "
                                    "Nombre = ?",
                                    {valor, "Ana"}));
        // Signed in with the row so stored.
        QVERIFY(leerCuentaAlEntrar(s));
    }

    static QStringList documentos(const APLwOpciones &w)
    {
        // Writes each document as title, template in brackets and a plus sign when ticked:
        // "Evolución(Control)+" is ticked with a template, "Nota()" is unticked with none. The
        // three texts go into one arg() call, so a percent sign inside a title is not taken for a
        // place marker.
        QStringList r;
        for (const auto &d : w.documentosLista())
            r << QString("%1(%2)%3").arg(d.titulo, d.plantilla, d.marcado ? "+" : "");
        return r;
    }

    static QTreeWidgetItem *fila(const APLwOpciones &w, const QString &titulo)
    {
        // Looks in the first column for the whole title. A title that is not listed gives null,
        // which clicFila() turns into a failure naming the title.
        const auto hallados =
            control<QTreeWidget>(w, "ListView1")->findItems(titulo, Qt::MatchExactly, 0);
        return hallados.isEmpty() ? nullptr : hallados.first();
    }

    static void clicFila(APLwOpciones &w, const QString &titulo)
    {
        // Chooses the row as a user would. The click goes to the viewport because an item view
        // receives its mouse events there, and visualItemRect() is measured in viewport
        // coordinates. Setting the current item from code would leave out the mouse handling that
        // the template field and the move buttons are tested with.
        QTreeWidgetItem *item = fila(w, titulo);
        QVERIFY2(item, qPrintable(titulo));
        const QTreeWidget *lista = control<QTreeWidget>(w, "ListView1");
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualItemRect(item).center());
    }

    QVariant columna(const QString &sql, const QVariantList &valores = {})
    {
        // Asks the store itself and not the window, so a test sees what was really written. Only
        // the first column of the first row comes back; a failed query and an empty result both
        // give an invalid QVariant.
        const data::ResultadoBd r = data::Bd::consultar(m_clinica->cadenaDatos(), sql, valores);
        return r.ok && !r.vacio() ? r.filas.first().value(0) : QVariant();
    }

    // Every account as stored, by name.
    QStringList cuentas() const
    {
        // The fixed order makes two snapshots comparable: they are equal only when no account was
        // added, removed or changed in any column between them.
        return filasGuardadas(m_clinica->cadenaDatos(), "SELECT * FROM Usuarios ORDER BY Nombre");
    }

    QString mostrarGuardado()
    {
        // Reads Ana's row whoever is signed in, so a test that changes the session's user has to
        // ask columna() for that other account.
        return columna("SELECT KXpreferenciaDCMostrar FROM Usuarios WHERE Nombre = ?", {"Ana"})
            .toString();
    }

    // Ends in a slash because file names are appended to it directly. init() does not put it in
    // the session: a test that stores a picture assigns it to ZUVGLvCarpetaReferencias itself.
    QString referencias() const { return m_dir.path() + "/Ref/"; }

    static QByteArray contenido(const QString &ruta)
    {
        // Gives no bytes both for an empty file and for one that cannot be opened, so tests that
        // need a file to be gone ask QFile::exists() instead.
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A small picture file; `color` makes each one's bytes differ.
    QString imagen(const QString &nombre, Qt::GlobalColor color = Qt::blue)
    {
        // The format is passed to save(), so the ending of the name does not matter: "LOGO.BMP"
        // holds PNG bytes as well. The path returned is ready for the platform's `archivos` queue.
        const QString ruta = m_dir.path() + "/" + nombre;
        QImage img(60, 20, QImage::Format_RGB32);
        img.fill(color);
        img.save(ruta, "PNG");
        return ruta;
    }

    int enteroDe(const QString &columnaUsuarios, const QString &cuenta = "Ana")
    {
        // A column name cannot be a bound value, so it is put into the statement's text, while the
        // account's name is bound. A null column reads as 0.
        return columna(QString("SELECT %1 FROM Usuarios WHERE Nombre = ?").arg(columnaUsuarios),
                       {cuenta})
            .toInt();
    }

    // A data folder that exists, stored as the location.
    // The process's working folder for a scope.
    struct EnCarpeta {
        // The member is set before the constructor's body runs, so it keeps the folder in force
        // before the change. The object must be a named local: a temporary would put the old
        // folder back at the end of its own statement. The destructor also runs when a failed
        // check leaves the test early.
        QString anterior = QDir::currentPath();
        explicit EnCarpeta(const QString &carpeta) { QDir::setCurrent(carpeta); }
        ~EnCarpeta() { QDir::setCurrent(anterior); }
    };

    QString ubicacionExistente(const QString &nombre = "Datos")
    {
        // The folder is made before its path is stored, because "Aceptar" with the configuration
        // right refuses a location that does not exist. init() writes "/srv/zuv/" again for the
        // next test, but the folder stays on disk.
        const QString ubicacion = m_dir.path() + "/" + nombre + "/";
        QDir().mkpath(ubicacion);
        m_clinica->ejecutar("UPDATE OpcionesZUV SET UbicacionZUVDatos = ?", {ubicacion});
        return ubicacion;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Builds what the tests share and init() does not renew: accounts, document structures and
        // template files. A failed check here makes Qt Test skip the test functions, so they may
        // count on all of it being there.
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(m_clinica->agregarUsuario("Ana", "clave1"));
        // listasOfrecidas() compares the whole payer list, so no payer of the fixture may remain.
        // Tests that add payers empty the table again.
        QVERIFY(m_clinica->ejecutar("DELETE FROM Entidades"));
        // Taken before a test can replace the hook, since init() restores this copy each time.
        m_ejecutar = plataforma().alEjecutar;
        QVERIFY(QDir(m_dir.path()).mkpath("Plantillas"));
        // The only template of the folder that init() gives the session. listasOfrecidas() expects
        // exactly this one after "(Sin plantilla)". Its first line, "HC", is the code of the
        // structure titled "Evolución" added below.
        QFile f(m_dir.path() + "/Plantillas/Evolución.mvvpdc");
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("HC\r\n") > 0);

        // Two more accounts whose names matter as file names: one with a blank and an accent,
        // which becomes part of a stored signature's name, and one with a slash, which
        // nombreDeFirmaRechazado() expects to be refused.
        QVERIFY(m_clinica->agregarUsuario("Ana Pérez", "clave2"));
        QVERIFY(m_clinica->agregarUsuario("a/b", "clave3"));
        // Read in threes: code, title and whether it is active. The code is what a template's
        // first line has to match, so "HC" templates belong to "Evolución", "IN" to "Ingreso" and
        // "NT" to "Nota". "Viejo" is inactive and must never be listed.
        const QVariantList estructuras = {"CT",   "Control", true,      "HC",    "Evolución",
                                          true,   "IN",      "Ingreso", true,    "NT",
                                          "Nota", true,      "VJ",      "Viejo", false};
        // Steps by three and binds each slice as one row: the 15 values give five structures. A
        // value added or left out would shift all the slices after it.
        for (int i = 0; i < estructuras.size(); i += 3)
            QVERIFY(m_clinica->ejecutar(
                "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
                estructuras.mid(i, 3)));
        const QString doc = m_dir.path() + "/PlantillasDoc/";
        QVERIFY(QDir().mkpath(doc) && QDir().mkpath(referencias()));
        // A template with a field below its code line. It belongs to "Evolución", although its
        // file name is also the title of another structure, so a mix-up of file names and titles
        // would show.
        escribir(doc + "Control.mvvpdc", "HC\r\n[Campo]\r\nvalor\r\n");
        // Belongs to "Ingreso" by its code, which makes it the wrong choice for "Evolución" in
        // plantillaDeOtraEstructura().
        escribir(doc + "Otra.mvvpdc", "IN\r\n");
        // Ends its line with a line feed alone. The test that picks it for "Nota" thereby checks
        // that the code is recognised without a carriage return.
        escribir(doc + "Breve.mvvpdc", "NT\n");
        escribir(doc + "Borrada.mvvpdc", "HC\r\n");
        // The length is given because the text holds a zero byte after "HC". Without it the array
        // would end there, and the file would hold just the code of a structure and no longer be a
        // binary one. The 7 bytes are two letters, three control bytes and the line end.
        escribir(doc + "Binaria.mvvpdc", QByteArray("HC\0\x01\x02\r\n", 7));
    }

    void init()
    {
        // Starts each test from an empty session, so nothing a former test stored or signed in
        // with is left. The values below differ from the defaults on purpose where a field is
        // checked later: 15 minutes, code 3 and code 2 each have an entry to show, while the 0 of
        // the second interval and of the civil status has none.
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvUsuarioNombre = "Ana";
        s.ZUVGLvSesionFecha = QDate(2026, 3, 5);
        s.ZUVGLvCarpetaPlantillas = m_dir.path() + "/Plantillas/";
        s.ZUVGLvPermisoConfiguracionAcceso = true;
        s.ZUVGLvOpcActualizar = true;
        s.ZUVGLvOpcActualizarCada = 15;
        s.ZUVGLvOpcDClinicoGuardarAuto = false;
        s.ZUVGLvOpcDClinicoGuardarAutoCada = 0;
        s.ZUVGLvPacientesFormatoEdad = "Años , Meses";
        s.ZUVGLvPredetPacienteTipoDocID = 3;
        s.ZUVGLvPredetPacienteEstadoCivil = 0;
        s.ZUVGLvPredetPacienteGenero = 2;
        s.ZUVGLvPredetPacienteEntidad = "Sura";
        s.ZUVGLvInformesLinea3 = "Pie";
        s.ZUVGLvPrefFirmaLinea1 = "Dra. Ana";
        s.ZUVGLvPrefDCExclusividad = true;
        // The row is written before the account is read, so that the session's copy and the store
        // agree. In the other order the session would hold the preferences the former test left.
        QVERIFY(m_clinica->ejecutar("UPDATE Usuarios SET KXpreferenciaDCConfidencialidad = ?, "
                                    "KXpreferenciaDCMostrar = ? WHERE Nombre = ?",
                                    {true, QString("Específicos;Evolución;Control"), "Ana"}));
        // Signed in with the row so stored.
        QVERIFY(leerCuentaAlEntrar(s));
        QVERIFY(m_clinica->ejecutar("UPDATE OpcionesZUV SET UbicacionZUVDatos = ?",
                                    {QString("/srv/zuv/")}));
        // The fixture hands out its error list as a read-only reference, so the constness is cast
        // away to empty the list itself. Without this, errors provoked by one test would be
        // counted in the next.
        const_cast<QStringList &>(m_clinica->erroresMostrados()).clear();
        plataforma().mensajes.clear();
        plataforma().dialogos.clear();
        // Undoes the replacement made by unaSolaInstancia(), even when that test stopped early.
        plataforma().alEjecutar = m_ejecutar;
    }

    // --- Set-up and activation --------------------------------------------------------

    void conConfiguracionLlenaLasTresPestanas()
    {
        // The first half looks at the window as built, before it is shown: those values come from
        // the session. The second half, after activar(), looks at what is read from the store,
        // which is the account's preferences and the location.
        APLwOpciones w;
        QCOMPARE(w.objectName(), QString("APLwOpciones"));
        // In pixels this is 866 by 695, as 12990 / 15 = 866 and 10425 / 15 = 695.
        QCOMPARE(w.size(), QSize(ui::Twips::aPixeles(12990), ui::Twips::aPixeles(10425)));
        QCOMPARE(w.pestanaVisible(), 1);
        // isVisibleTo() tells whether the page would show once its window does. isVisible() would
        // be false for each page here, since the window is not shown yet.
        QVERIFY(control<QFrame>(w, "TabContenido", 1)->isVisibleTo(&w));
        QVERIFY(!control<QFrame>(w, "TabContenido", 2)->isVisibleTo(&w));
        QVERIFY(control<ui::BotonPlano>(w, "TabBoton", 2)->isEnabled() &&
                control<ui::BotonPlano>(w, "TabBoton", 3)->isEnabled());
        QVERIFY(itemCheck(w, 1)->isChecked());
        QCOMPARE(control<QLineEdit>(w, "ItemText", 1)->text(), QString("Dra. Ana"));
        QVERIFY(itemCheck(w, 4)->isChecked());
        // The minutes 15 of the session are looked up in the list's entries and shown by their
        // text.
        QCOMPARE(control<QLineEdit>(w, "ItemList", 3)->text(), QString("15 minutos"));
        // 0 minutes is no entry of list 5: an empty field.
        QCOMPARE(control<QLineEdit>(w, "ItemList", 5)->text(), QString());
        QCOMPARE(control<QLineEdit>(w, "ItemList", 4)->text(), QString("Años , Meses"));
        // Code 3 of the session, looked up among the document types; fields 7 and 8 do the same
        // with codes 0 and 2, and 0 leaves the field empty.
        QCOMPARE(control<QLineEdit>(w, "ItemList", 6)->text(), QString("Pasaporte"));
        QCOMPARE(control<QLineEdit>(w, "ItemList", 7)->text(), QString());
        QCOMPARE(control<QLineEdit>(w, "ItemList", 8)->text(), QString("Femenino"));
        QCOMPARE(control<QLineEdit>(w, "ItemList", 9)->text(), QString("Sura"));
        QCOMPARE(control<QLineEdit>(w, "ItemText", 6)->text(), QString("Pie"));
        // Nothing read before it is shown.
        QVERIFY(!itemCheck(w, 2)->isChecked());
        QCOMPARE(control<QLineEdit>(w, "ItemText", 3)->text(), QString());
        QVERIFY(control<QLineEdit>(w, "ItemText", 3)->isReadOnly());

        QVERIFY(activar(w));
        QVERIFY(w.activado());
        QVERIFY(itemCheck(w, 2)->isChecked());
        // The stored text "Específicos;Evolución;Control" split at its semicolons: the mode first,
        // then a title and its template.
        QCOMPARE(w.preferenciaDCMostrar(), (QStringList{"Específicos", "Evolución", "Control"}));
        QCOMPARE(control<QLineEdit>(w, "ItemList", 1)->text(), QString("Específicos"));
        QCOMPARE(control<QLineEdit>(w, "ItemText", 3)->text(), QString("/srv/zuv/"));
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    void intervaloSinEntradaQuedaVacio()
    {
        // The interval list has no entry for 7 minutes. The field stays empty and no nearby
        // interval is chosen in its place.
        data::sesion().ZUVGLvOpcActualizarCada = 7;
        APLwOpciones w;
        QCOMPARE(control<QLineEdit>(w, "ItemList", 3)->text(), QString());
    }

    void sinConfiguracionSoloLaPrimera()
    {
        // The session still holds the interval, the age format, the payer and the report line that
        // init() gave it. Without the right, none of them may appear in the fields of tabs 2 and
        // 3, while the boxes of the first tab are filled as usual.
        data::sesion().ZUVGLvPermisoConfiguracionAcceso = false;
        APLwOpciones w;
        QVERIFY(activar(w));
        QVERIFY(!control<ui::BotonPlano>(w, "TabBoton", 2)->isEnabled());
        QVERIFY(!control<ui::BotonPlano>(w, "TabBoton", 3)->isEnabled());
        QVERIFY(itemCheck(w, 1)->isChecked());
        QVERIFY(itemCheck(w, 2)->isChecked());
        for (int i = 3; i <= 9; ++i)
            QVERIFY2(control<QLineEdit>(w, "ItemList", i)->text().isEmpty(),
                     qPrintable(QString::number(i)));
        for (int i = 3; i <= 6; ++i)
            QVERIFY(control<QLineEdit>(w, "ItemText", i)->text().isEmpty());
        for (int i = 4; i <= 11; ++i)
            QVERIFY(!itemCheck(w, i)->isChecked());
        // The stored location is not read, and tab 2 stays shut to a direct call.
        QCOMPARE(control<QLineEdit>(w, "ItemText", 3)->text(), QString());
        // Calls the tab's handler directly, past the disabled button, to show that the handler
        // refuses on its own account.
        w.TabBoton_Click(2);
        QCOMPARE(w.pestanaVisible(), 1);
        QVERIFY(!control<QFrame>(w, "TabContenido", 2)->isVisibleTo(&w));
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    void ubicacionNulaQuedaVacia()
    {
        // A null location must behave as an empty text and must not raise an error.
        QVERIFY(m_clinica->ejecutar("UPDATE OpcionesZUV SET UbicacionZUVDatos = NULL"));
        APLwOpciones w;
        QVERIFY(activar(w));
        QCOMPARE(control<QLineEdit>(w, "ItemText", 3)->text(), QString());
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    // A session whose account is not stored: gone, said once, no error
    // window; the window closes and the session ends.
    void cuentaSinFilaSeDiceAusente()
    {
        // No row carries this name. The account read by init() is dropped as well, since otherwise
        // the session would still describe Ana's row.
        data::sesion().ZUVGLvUsuarioNombre = "Nadie";
        data::sesion().cuentaLeida = QSqlRecord();
        {
            // The braces destroy the window before the session's end is looked at, because the
            // session ends only after the window is gone.
            APLwOpciones w;
            // activar() would not do here: the window closes itself while it is being activated.
            QVERIFY(activarAunqueCierre(w));
            QVERIFY(m_clinica->erroresMostrados().isEmpty());
            QCOMPARE(plataforma().textos(),
                     QStringList{core::textoRegistroAusente("la cuenta 'Nadie'")});
            QVERIFY(!w.isVisible());
            // The activation stopped before the location.
            QCOMPARE(control<QLineEdit>(w, "ItemText", 3)->text(), QString());
        }
        QCOMPARE(inicioTrasFinDeSesion(m_clinica->cadenaDatos()), QString());
    }

    void ayudaNoReleeLaFila()
    {
        APLwOpciones w;
        QVERIFY(activar(w));
        // The store says ticked, as init() writes true. Unticked is therefore a state that only
        // the user can have made, and a second reading of the row would show up as a tick.
        itemCheck(w, 2)->setChecked(false);
        QTest::keyClick(control<QLineEdit>(w, "ItemText", 1), Qt::Key_F1);
        QCOMPARE(plataforma().dialogos, QStringList{"ZUVwAyudas"});
        // The window must be fully opaque again once the help dialog is over.
        QCOMPARE(w.windowOpacity(), 1.0);
        // Shown and active again, as after help: the unsaved tick stays.
        w.hide();
        QVERIFY(activar(w));
        QVERIFY(!itemCheck(w, 2)->isChecked());
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QVERIFY(plataforma().mensajes.isEmpty());
    }

    void imagenesDesdeSusRutas()
    {
        // Three kinds of path are tried: a true picture, a file that does not exist and one that
        // is no picture. The label keeps the path as its tag in all three, while a pixmap appears
        // only for the first.
        const QString firma = m_dir.path() + "/firma.png";
        QImage img(100, 40, QImage::Format_RGB32);
        img.fill(Qt::black);
        QVERIFY(img.save(firma));
        const QString falsa = m_dir.path() + "/falsa.png";
        QFile f(falsa);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("no es imagen") > 0);
        // Closing writes the buffered bytes to the disk. The window opens the file by its path and
        // could otherwise find it empty.
        f.close();
        data::Sesion &s = data::sesion();
        s.ZUVGLvPrefFirmaImagen = firma;
        s.ZUVGLvInformesImagen = m_dir.path() + "/borrada.png";
        {
            // Each window reads the session when it is built, so the changed path below needs a
            // second window. The braces end the first one before that.
            APLwOpciones w;
            QVERIFY(!control<QLabel>(w, "ItemImageFirma")->pixmap().isNull());
            QCOMPARE(tag(control<QLabel>(w, "ItemImageFirma")), firma);
            QVERIFY(control<QLabel>(w, "ItemImage1")->pixmap().isNull());
            QCOMPARE(tag(control<QLabel>(w, "ItemImage1")), s.ZUVGLvInformesImagen);
        }
        s.ZUVGLvPrefFirmaImagen = falsa;
        APLwOpciones w;
        QVERIFY(control<QLabel>(w, "ItemImageFirma")->pixmap().isNull());
        QCOMPARE(tag(control<QLabel>(w, "ItemImageFirma")), falsa);
    }

    // --- Tabs and interval boxes ------------------------------------------------------

    void pestanas()
    {
        APLwOpciones w;
        control<ui::BotonPlano>(w, "TabBoton", 3)->click();
        QCOMPARE(w.pestanaVisible(), 3);
        QVERIFY(control<QFrame>(w, "TabContenido", 3)->isVisibleTo(&w));
        QVERIFY(!control<QFrame>(w, "TabContenido", 1)->isVisibleTo(&w));
        // The geometry is turned back into twips to be compared with the layout's numbers. No
        // precision is lost, as they are whole multiples of 15: 930 is 62 pixels, 675 is 45 and
        // 1050 is 70. The chosen tab thus starts 8 pixels above the others.
        const QRect elegida =
            ui::Twips::dePixeles(control<ui::BotonPlano>(w, "TabBoton", 3)->geometry());
        QCOMPARE(elegida.top(), 930);
        QCOMPARE(elegida.height(), 675);
        QCOMPARE(control<ui::BotonPlano>(w, "TabBoton", 3)->colorFondo(), QColor(Qt::white));
        QCOMPARE(ui::Twips::dePixeles(control<ui::BotonPlano>(w, "TabBoton", 1)->geometry()).top(),
                 1050);
        QCOMPARE(control<ui::BotonPlano>(w, "TabBoton", 1)->colorTexto(), QColor(Qt::white));
    }

    void intervalos_data()
    {
        QTest::addColumn<int>("casilla");
        QTest::addColumn<int>("campo");
        // Box 4 governs the interval in field 3, and box 10 the one in field 5.
        QTest::newRow("actualizar") << 4 << 3;
        QTest::newRow("guardar") << 10 << 5;
    }

    void intervalos()
    {
        QFETCH(int, casilla);
        QFETCH(int, campo);
        APLwOpciones w;
        // setChecked() signals only a change. For a box that is already clear this line does
        // nothing, and the checks below then look at the state the window was built with. The
        // click() further down is a change in both rows.
        itemCheck(w, casilla)->setChecked(false);
        QVERIFY(!control<QLineEdit>(w, "ItemList", campo)->isEnabled());
        QVERIFY(!control<ui::BotonPlano>(w, "ItemListBoton", campo)->isEnabled());
        QCOMPARE(borde(control<QFrame>(w, "ItemListBorde", campo)), 16250356);
        // A switched-off interval is not only disabled: its title also loses the mark of a
        // required field, so an empty one does not stop "Aceptar". Ticking the box makes it
        // required again.
        QVERIFY(!ui::esRequerido(control<QLabel>(w, "ItemListTitulo", campo)));
        QCOMPARE(control<QLabel>(w, "ItemListTitulo", campo)->text(),
                 QString("Intervalo actualización"));
        itemCheck(w, casilla)->click();
        QVERIFY(control<QLineEdit>(w, "ItemList", campo)->isEnabled());
        QVERIFY(control<ui::BotonPlano>(w, "ItemListBoton", campo)->isEnabled());
        QCOMPARE(borde(control<QFrame>(w, "ItemListBorde", campo)), 14737632);
        QVERIFY(ui::esRequerido(control<QLabel>(w, "ItemListTitulo", campo)));
    }

    // --- The data-folder field --------------------------------------------------------

    void pegarCarpeta_data()
    {
        QTest::addColumn<QString>("pegado");
        QTest::addColumn<QString>("esperado"); // relative to the test folder; "" unchanged
        QTest::newRow("blancos") << "  %1/srv/datos "
                                 << "/srv/datos/";
        QTest::newRow("separadores dobles") << "%1/srv//datos/"
                                            << "/srv/datos/";
        QTest::newRow("ya termina") << "%1/srv/datos/"
                                    << "/srv/datos/";
        QTest::newRow("inexistente") << "%1/srv/otra"
                                     << "";
        QTest::newRow("un archivo") << "%1/srv/datos/nota.txt"
                                    << "";
        // arg() replaces both places of %1, so each line alone is a folder that exists. What gets
        // it refused is that the text has two lines.
        QTest::newRow("varias líneas") << "%1/srv/datos\n%1/srv"
                                       << "";
        QTest::newRow("control") << "%1/srv/da\ttos"
                                 << "";
        QTest::newRow("relativa") << "srv/datos"
                                  << "";
        QTest::newRow("relativa con punto") << "./srv/datos"
                                            << "";
        // Blanks alone are trimmed to nothing, and the field must keep its location and not become
        // empty.
        QTest::newRow("vacío") << "   "
                               << "";
    }

    void pegarCarpeta()
    {
        QFETCH(QString, pegado);
        QFETCH(QString, esperado);
        // Makes the folder that the accepted rows name, and a file inside it for the row that must
        // be refused because its path is not a folder.
        QVERIFY(QDir(m_dir.path()).mkpath("srv/datos"));
        QFile nota(m_dir.path() + "/srv/datos/nota.txt");
        QVERIFY(nota.open(QIODevice::WriteOnly));
        nota.close();
        // From the test folder a relative name does name the folder: only the
        // rule can refuse it.
        const EnCarpeta enCarpeta(m_dir.path());
        APLwOpciones w;
        QVERIFY(activar(w));
        w.TabBoton_Click(3);
        // Only the rows with a %1 go through arg(), which would print a warning for a text without
        // a place marker.
        portapapeles(pegado.contains("%1") ? pegado.arg(m_dir.path()) : pegado);
        // The field is read-only, so the line edit would not paste by itself. The window has to
        // handle the key, check the text and set it, and the field must still be read-only
        // afterwards.
        QTest::keyClick(control<QLineEdit>(w, "ItemText", 3), Qt::Key_V, Qt::ControlModifier);
        // An accepted path is trimmed, has its double slashes joined and ends in one slash: "
        // <folder>/srv/datos " becomes "<folder>/srv/datos/". A refused one leaves the location
        // that init() stored.
        QCOMPARE(control<QLineEdit>(w, "ItemText", 3)->text(),
                 esperado.isEmpty() ? QString("/srv/zuv/") : m_dir.path() + esperado);
        QVERIFY(control<QLineEdit>(w, "ItemText", 3)->isReadOnly());
    }

    void pegarSinTexto()
    {
        APLwOpciones w;
        QVERIFY(activar(w));
        // The clipboard takes ownership of this object in setMimeData(), so the test must not
        // delete it. It carries a picture and no text.
        auto *datos = new QMimeData;
        datos->setImageData(QImage(4, 4, QImage::Format_RGB32));
        QGuiApplication::clipboard()->setMimeData(datos);
        QTest::keyClick(control<QLineEdit>(w, "ItemText", 3), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(control<QLineEdit>(w, "ItemText", 3)->text(), QString("/srv/zuv/"));
    }

    void ctrlF10CambiaElBloqueo()
    {
        APLwOpciones w;
        QVERIFY(activar(w));
        w.TabBoton_Click(3);
        // Ctrl+F10 switches the field between read-only and writable. With Shift held as well
        // nothing may change, so the modifiers have to match exactly, and a second Ctrl+F10 locks
        // the field again.
        QTest::keyClick(control<QLineEdit>(w, "ItemText", 3), Qt::Key_F10, Qt::ControlModifier);
        QVERIFY(!control<QLineEdit>(w, "ItemText", 3)->isReadOnly());
        QTest::keyClick(control<QLineEdit>(w, "ItemText", 3), Qt::Key_F10,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!control<QLineEdit>(w, "ItemText", 3)->isReadOnly());
        QTest::keyClick(control<QLineEdit>(w, "ItemText", 3), Qt::Key_F10, Qt::ControlModifier);
        QVERIFY(control<QLineEdit>(w, "ItemText", 3)->isReadOnly());
        // Another field: nothing.
        QVERIFY(!control<QLineEdit>(w, "ItemText", 4)->isReadOnly());
        QTest::keyClick(control<QLineEdit>(w, "ItemText", 4), Qt::Key_F10, Qt::ControlModifier);
        QVERIFY(!control<QLineEdit>(w, "ItemText", 4)->isReadOnly());
    }

    void apostrofoDescartado()
    {
        APLwOpciones w;
        QVERIFY(activar(w));
        // The field is emptied first so that the result is the typed text alone. The apostrophe is
        // dropped as it is typed, and the letters around it stay.
        control<QLineEdit>(w, "ItemText", 2)->clear();
        QTest::keyClicks(control<QLineEdit>(w, "ItemText", 2), "O'Neil");
        QCOMPARE(control<QLineEdit>(w, "ItemText", 2)->text(), QString("ONeil"));
    }

    // --- Drop-down fields ------------------------------------------------------------

    void lugaresDeLaLista_data()
    {
        QTest::addColumn<int>("campo");
        QTest::addColumn<QRect>("twips");
        // Left, top, width and height in twips. Fields 1 and 9 have the list below them, field 2
        // has it above; the height is the same for the three.
        QTest::newRow("1 debajo") << 1 << QRect(2093, 4095, 2235, 2505);
        QTest::newRow("2 encima") << 2 << QRect(1883, 5655, 4305, 2505);
        QTest::newRow("9 debajo") << 9 << QRect(6720, 7605, 5205, 2505);
    }

    void lugaresDeLaLista()
    {
        QFETCH(int, campo);
        QFETCH(QRect, twips);
        APLwOpciones w;
        QVERIFY(activar(w));
        // The list is placed anew on each opening, so a row checks one field's place. For field 1
        // the edges are rounded and not the size: 2093 / 15 gives 140, the right edge 4328 / 15
        // gives 289, and the width is the difference, 149 pixels.
        control<ui::BotonPlano>(w, "ItemListBoton", campo)->click();
        QVERIFY(control<QFrame>(w, "ItemListResultados")->isVisible());
        QCOMPARE(control<QFrame>(w, "ItemListResultados")->geometry(),
                 ui::Twips::aPixeles(QRectF(twips)));
        QCOMPARE(w.ZUVOPCvItemListINDEX(), campo);
        // Nothing is chosen on opening, even when the field shows a value. Return right after
        // opening therefore changes nothing.
        QCOMPARE(control<QTreeWidget>(w, "ItemListResultadosLista")->currentItem(), nullptr);
        QVERIFY(control<QTreeWidget>(w, "ItemListResultadosLista")->hasFocus());
        // The field keeps its focus look while its list is open.
        QCOMPARE(borde(control<QFrame>(w, "ItemListBorde", campo)), 12431016);
        QCOMPARE(borde(control<QFrame>(w, "ItemListResultadosBorde")), 12431016);
    }

    void listasOfrecidas()
    {
        // The active payers are inserted against their alphabetical order, so the expected list
        // shows that the window sorts them. The inactive one must be left out, and a blank entry
        // comes first for choosing none.
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO Entidades (NoIdentificacion, Nombre, Activo) VALUES (?, ?, ?), "
            "(?, ?, ?), (?, ?, ?)",
            {"1", "Sura", true, "2", "Coomeva", true, "3", "Inactiva", false}));
        APLwOpciones w;
        QVERIFY(activar(w));
        // The three lists come from different places: the templates from the session's folder, the
        // payers from the store and the age formats from the window's own entries.
        w.ItemListBoton_Click(2);
        QCOMPARE(ofrecidos(w), (QStringList{"(Sin plantilla)", "Evolución"}));
        w.ItemListBoton_Click(9);
        QCOMPARE(ofrecidos(w), (QStringList{"", "Coomeva", "Sura"}));
        w.ItemListBoton_Click(4);
        QCOMPARE(ofrecidos(w).size(), 7);
        QCOMPARE(ofrecidos(w).at(1), QString("Años"));
        // Leaves the table empty, as initTestCase() did, for the tests that follow.
        QVERIFY(m_clinica->ejecutar("DELETE FROM Entidades"));
    }

    void elegirEntradas()
    {
        APLwOpciones w;
        QVERIFY(activar(w));
        // A choice has to do three things: set the field's text, hide the list and give the focus
        // back to the field. funListaCodigo() then turns the text into the code to store, here
        // "2", and the blank entry gives "0".
        elegir(w, 6, "Cédula de extranjería");
        QCOMPARE(control<QLineEdit>(w, "ItemList", 6)->text(), QString("Cédula de extranjería"));
        QVERIFY(control<QFrame>(w, "ItemListResultados")->isHidden());
        QVERIFY(control<QLineEdit>(w, "ItemList", 6)->hasFocus());
        QCOMPARE(w.funListaCodigo(6, control<QLineEdit>(w, "ItemList", 6)->text()), QString("2"));
        elegir(w, 6, "");
        QCOMPARE(control<QLineEdit>(w, "ItemList", 6)->text(), QString());
        QCOMPARE(w.funListaCodigo(6, control<QLineEdit>(w, "ItemList", 6)->text()), QString("0"));
        // The code is the number without its leading zero, so the text "05 minutos" gives "5".
        elegir(w, 3, "05 minutos");
        QCOMPARE(w.funListaCodigo(3, control<QLineEdit>(w, "ItemList", 3)->text()), QString("5"));
    }

    void enterSinEleccionNoHaceNada()
    {
        APLwOpciones w;
        QVERIFY(activar(w));
        // The list has been opened but no entry is current. Return must neither close it nor empty
        // the field.
        w.ItemListBoton_Click(8);
        QTest::keyClick(control<QTreeWidget>(w, "ItemListResultadosLista"), Qt::Key_Return);
        QVERIFY(control<QFrame>(w, "ItemListResultados")->isVisible());
        QCOMPARE(control<QLineEdit>(w, "ItemList", 8)->text(), QString("Femenino"));
    }

    void gestos()
    {
        APLwOpciones w;
        QVERIFY(activar(w));
        w.TabBoton_Click(3);
        // Follows one field through its gestures in order, each step starting from the state the
        // last one left. The field starts with a value, which is what makes the first click leave
        // the list shut.
        QLineEdit *campo = control<QLineEdit>(w, "ItemList", 9);
        // A click on a field showing a value does not open its list.
        QTest::mouseClick(campo, Qt::LeftButton);
        QVERIFY(control<QFrame>(w, "ItemListResultados")->isHidden());
        QVERIFY(campo->hasFocus());
        QCOMPARE(borde(control<QFrame>(w, "ItemListBorde", 9)), 12431016);
        QTest::keyClick(campo, Qt::Key_F4);
        QVERIFY(control<QFrame>(w, "ItemListResultados")->isVisible());
        // The list is hidden from code, so nothing gives the focus back. The test sets it on the
        // field itself, since the next key has to start from there.
        control<QFrame>(w, "ItemListResultados")->hide();
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_Return);
        QVERIFY(control<QFrame>(w, "ItemListResultados")->isVisible());
        control<QFrame>(w, "ItemListResultados")->hide();
        campo->setFocus();
        // No typing; Delete empties it.
        QTest::keyClicks(campo, "x");
        // Letters are ignored, because the value may only come from the list, but Delete still has
        // to empty the field.
        QCOMPARE(campo->text(), QString("Sura"));
        QTest::keyClick(campo, Qt::Key_Delete);
        QCOMPARE(campo->text(), QString());
        // Empty now, a click opens the list.
        QTest::mouseClick(campo, Qt::LeftButton);
        QVERIFY(control<QFrame>(w, "ItemListResultados")->isVisible());
        QCOMPARE(w.ZUVOPCvItemListINDEX(), 9);
        // A click on the page hides it again.
        QTest::mouseClick(control<QFrame>(w, "TabContenido", 3), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(control<QFrame>(w, "ItemListResultados")->isHidden());
    }

    void escCierraPrimeroLaLista()
    {
        APLwOpciones w;
        QVERIFY(activar(w));
        // Escape acts on one level at a time: the first closes the list and leaves the value and
        // the window alone, the second, sent to the field, closes the window.
        w.ItemListBoton_Click(1);
        QVERIFY(control<QFrame>(w, "ItemListResultados")->isVisible());
        QTest::keyClick(control<QTreeWidget>(w, "ItemListResultadosLista"), Qt::Key_Escape);
        QVERIFY(control<QFrame>(w, "ItemListResultados")->isHidden());
        QVERIFY(w.isVisible());
        QCOMPARE(control<QLineEdit>(w, "ItemList", 1)->text(), QString("Específicos"));
        QTest::keyClick(control<QLineEdit>(w, "ItemList", 1), Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    // --- One instance, refusals and the program's wiring ------------------------------

    void negativas_data()
    {
        QTest::addColumn<bool>("respaldo");
        QTest::addColumn<int>("pestana");
        // The first two rows ask for a tab that needs the right. The last asks for tab 1, which
        // needs none, and is refused because of the session's mode.
        QTest::newRow("pestaña 2 sin derecho") << false << 2;
        QTest::newRow("pestaña 3 sin derecho") << false << 3;
        QTest::newRow("copia de respaldo") << true << 1;
    }

    void negativas()
    {
        QFETCH(bool, respaldo);
        QFETCH(int, pestana);
        data::Sesion &s = data::sesion();
        s.ZUVGLvPermisoConfiguracionAcceso = false;
        s.ZUVGLvSesionModo = respaldo ? 1 : 0;
        // The request for a tab has to be refused before any window is built, with the message as
        // its only trace. The interface does not tell whether a window is waiting, hence the cast
        // to the class behind it.
        QVERIFY(!core::administracion().APLwOpciones_TabBoton_Click(pestana));
        QCOMPARE(plataforma().textos(), QStringList{core::kSinPermiso});
        // Nothing was built for the launcher.
        auto *administracion = dynamic_cast<admin::Administracion *>(&core::administracion());
        QVERIFY(administracion && !administracion->pendiente());
        // Emptied so that the launcher's own answer is not mixed up with the refusal just checked.
        plataforma().mensajes.clear();
        core::proVentanaModalMostrar(core::VentanaOpciones, 0, 0, 12000, 9000);
        if (respaldo) {
            QCOMPARE(plataforma().textos(), QStringList{core::kSinPermiso});
            QVERIFY(plataforma().dialogos.isEmpty());
        } else {
            // Without the right the window still opens, on tab 1.
            QCOMPARE(plataforma().dialogos, QStringList{"APLwOpciones"});
        }
    }

    void unaSolaInstancia()
    {
        int pestana = 0;
        // Becomes null by itself when the dialog is destroyed, which is how the test sees that the
        // launcher deleted it without touching a dead object.
        QPointer<QDialog> vista;
        // Stands in for the user: it is called in place of the dialog's own loop, notes the window
        // and its tab, and answers at once as if it had been dismissed. The cast relies on the
        // options window being the only dialog this test opens.
        plataforma().alEjecutar = [&](QDialog &d) {
            vista = &d;
            pestana = static_cast<APLwOpciones &>(d).pestanaVisible();
            return int(QDialog::Rejected);
        };
        // Two requests come before the launcher shows anything. Both go to the same waiting
        // window, so only one dialog opens, and on the tab asked for last.
        QVERIFY(core::administracion().APLwOpciones_TabBoton_Click(3));
        QVERIFY(core::administracion().APLwOpciones_TabBoton_Click(2));
        core::proVentanaModalMostrar(core::VentanaOpciones, 0, 0, 12000, 9000);
        QCOMPARE(plataforma().dialogos, QStringList{"APLwOpciones"});
        QCOMPARE(pestana, 2);
        // The launcher deleted it; the next opening builds a fresh one on tab 1.
        QVERIFY(vista.isNull());
        core::proVentanaModalMostrar(core::VentanaOpciones, 0, 0, 12000, 9000);
        QCOMPARE(pestana, 1);
    }
    // --- Documents to show ----------------------------------------------------------------

    void documentosColocados_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QStringList>("lista");
        // The preference is a mode followed by pairs of title and template. Ticked documents come
        // first in their stored order, the others follow by title: "Evolución;Control;Ingreso;"
        // puts Evolución with its template and Ingreso without one ahead of Control and Nota.
        QTest::addColumn<QString>("guardado");
        QTest::newRow("específicos")
            << "Específicos;Evolución;Control;Ingreso;"
            << QStringList{"Evolución(Control)+", "Ingreso()+", "Control()", "Nota()"}
            << "Específicos;Evolución;Control;Ingreso;";
        QTest::newRow("todos") << "Todos"
                               << QStringList{"Control()+", "Evolución()+", "Ingreso()+", "Nota()+"}
                               << "Todos";
        // The pairs are Viejo with V, and Nota with no template. Viejo is not an active structure,
        // so it is not listed, and saving drops it together with its template: "Específicos;Nota;"
        // is what remains.
        QTest::newRow("título inactivo")
            << "Específicos;Viejo;V;Nota;"
            << QStringList{"Nota()+", "Control()", "Evolución()", "Ingreso()"}
            << "Específicos;Nota;";
    }

    void documentosColocados()
    {
        QFETCH(QString, valor);
        QFETCH(QStringList, lista);
        QFETCH(QString, guardado);
        // Loads the value, compares the list and saves without changing anything. What comes back
        // has to be the same preference, except for titles that can no longer be shown.
        prepararDocumentos(valor);
        APLwOpciones w;
        QVERIFY(activar(w));
        QCOMPARE(documentos(w), lista);
        // "Subir" and "Bajar" work in "Específicos" only.
        const bool todos = valor == "Todos";
        // The second of four rows has a neighbour on either side, so if a button is disabled it is
        // because of the mode and not of the row's place. section() cuts "Ingreso()+" down to its
        // title.
        clicFila(w, lista.at(1).section('(', 0, 0));
        QCOMPARE(control<ui::BotonPlano>(w, "ListView1Botones", 1)->isEnabled(), !todos);
        QCOMPARE(control<ui::BotonPlano>(w, "ListView1Botones", 2)->isEnabled(), !todos);
        w.BotonAceptar_Click();
        QVERIFY(!w.isVisible());
        QCOMPARE(mostrarGuardado(), guardado);
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    void plantillaDeOtraEstructura()
    {
        prepararDocumentos("Específicos;Evolución;Control;Ingreso;");
        APLwOpciones w;
        QVERIFY(activar(w));
        // Clicking a document brings its template into field 2. From then on a choice in that
        // field applies to this document, so a row has to be clicked before elegir().
        clicFila(w, "Evolución");
        QCOMPARE(control<QLineEdit>(w, "ItemList", 2)->text(), QString("Control"));
        // The file starts with "IN" and the document's code is "HC". The refusal has to leave both
        // the document and the field as they were.
        elegir(w, 2, "Otra");
        QCOMPARE(plataforma().textos(),
                 QStringList{"La plantilla seleccionada no ha sido creada para el documento "
                             "clínico 'Evolución'."});
        QCOMPARE(documentos(w).first(), QString("Evolución(Control)+"));
        QCOMPARE(control<QLineEdit>(w, "ItemList", 2)->text(), QString("Control"));
        // "(Sin plantilla)" empties the template and keeps the tick.
        elegir(w, 2, "(Sin plantilla)");
        QCOMPARE(documentos(w).first(), QString("Evolución()+"));
        QCOMPARE(control<QLineEdit>(w, "ItemList", 2)->text(), QString());
        // The matching template is taken and ticks an unticked document.
        clicFila(w, "Nota");
        elegir(w, 2, "Breve");
        QCOMPARE(documentos(w).last(), QString("Nota(Breve)+"));
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        w.BotonAceptar_Click();
        // A document without a template still writes its empty place, so its title is followed by
        // two semicolons. Evolución and Ingreso have none, Nota has Breve, and the unticked
        // Control is not written at all.
        QCOMPARE(mostrarGuardado(), QString("Específicos;Evolución;;Ingreso;;Nota;Breve"));
    }

    // Every kind of template file in the options' template list: offered
    // only when applying would read it, and taken when chosen; one written
    // over after the list was drawn is taken when it can be read, and
    // otherwise refused in the error window with its reason, the document
    // keeping its template.
    void contenidoDePlantilla_data() { plantillasmalas::filas("HC", "Campo", "valor"); }

    void contenidoDePlantilla()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, motivo);
        // The shared cases give an empty reason for content that has to be accepted.
        const bool buena = motivo.isEmpty();
        // This list holds every structure's templates; the choice checks whose.
        const bool legible = buena || motivo == plantillasmalas::kOtraEstructura;
        prepararDocumentos("Específicos;Evolución;Control");
        const QString doc = m_dir.path() + "/PlantillasDoc/";
        // Two files play different parts: "Dada" has the case's bytes before the window exists,
        // which tests what is offered, while "Cambiada" is a good template until the list has been
        // filled, which tests what is applied.
        escribir(doc + "Dada.mvvpdc", bytes);
        escribir(doc + "Cambiada.mvvpdc", "HC\r\n");
        APLwOpciones w;
        QVERIFY(activar(w));
        clicFila(w, "Evolución");
        w.ItemListBoton_Click(2);
        QTreeWidget *l = control<QTreeWidget>(w, "ItemListResultadosLista");
        QCOMPARE(l->findItems("Dada", Qt::MatchExactly).size(), legible ? 1 : 0);
        // A binary file is never offered.
        QVERIFY(l->findItems("Binaria", Qt::MatchExactly).isEmpty());
        // Closes the list without a choice, so that the document still has its first template when
        // the file is written over.
        QTest::keyClick(l, Qt::Key_Escape);

        // The name was gathered while the file was good, so the next opening still offers it. The
        // content therefore has to be read and checked again at the moment it is chosen.
        escribir(doc + "Cambiada.mvvpdc", bytes);
        elegir(w, 2, "Cambiada");
        // A file that cannot be read is an error; another structure's, a message.
        const QStringList dicho = m_clinica->erroresMostrados() + plataforma().textos();
        // Errors and messages were joined into one list, so a refusal has to be told exactly once,
        // whichever of the two ways it takes.
        if (buena) {
            QVERIFY(dicho.isEmpty());
            QCOMPARE(documentos(w).first(), QString("Evolución(Cambiada)+"));
        } else {
            QCOMPARE(dicho.size(), 1);
            QVERIFY2(dicho.first().contains(motivo), qPrintable(dicho.first()));
            QCOMPARE(documentos(w).first(), QString("Evolución(Control)+"));
        }
        // The folder is shared by the tests, so the two extra templates are taken away again.
        QVERIFY(QFile::remove(doc + "Dada.mvvpdc") && QFile::remove(doc + "Cambiada.mvvpdc"));
    }

    // A template removed after the list was drawn.
    void plantillaBorrada()
    {
        prepararDocumentos("Específicos;Evolución;Control");
        APLwOpciones w;
        QVERIFY(activar(w));
        const QString ruta = m_dir.path() + "/PlantillasDoc/Borrada.mvvpdc";
        // The file goes after the activation and before the list is first opened. That the name
        // can still be picked shows that the entries were gathered earlier, so the choice has to
        // cope with a missing file.
        QVERIFY(QFile::remove(ruta));
        clicFila(w, "Evolución");
        elegir(w, 2, "Borrada");
        QCOMPARE(m_clinica->erroresMostrados(),
                 QStringList{"No se encontró el archivo " + QDir::cleanPath(ruta) + "."});
        QCOMPARE(documentos(w).first(), QString("Evolución(Control)+"));
        QCOMPARE(control<QLineEdit>(w, "ItemList", 2)->text(), QString("Borrada"));
        QVERIFY(plataforma().mensajes.isEmpty());
        // Other tests share the folder, so the template is put back with the content
        // initTestCase() gave it.
        escribir(ruta, "HC\r\n");
    }

    // A template name stored in the preference that no file of the folder can
    // have (written by another program, or under another folder): its check
    // is refused in the error window saying why, and the document keeps it.
    void plantillaGuardadaNoValida_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("motivo");
        // 300 letters and the 7 characters of ".mvvpdc" make the 307 bytes in the message.
        QTest::newRow("de 300 caracteres")
            << QString(300, QLatin1Char('x'))
            << "es demasiado largo para un nombre de archivo: con «.mvvpdc» tendría 307 bytes";
        QTest::newRow("con corchetes")
            << "Control [2]"
            << "tiene caracteres que no se permiten en un nombre de archivo";
        QTest::newRow("con dos puntos")
            << "Control: 2"
            << "tiene caracteres que no se permiten en un nombre de archivo";
    }
    void plantillaGuardadaNoValida()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, motivo);
        // The name reaches the window through the stored preference, as the list could not offer
        // it. It has no semicolon, so it is read back as one template.
        prepararDocumentos("Específicos;Evolución;" + nombre);
        APLwOpciones w;
        QVERIFY(activar(w));
        // The click is what brings the stored template into use, so the check and its single error
        // belong here and not to the activation.
        clicFila(w, "Evolución");
        const QStringList errores = m_clinica->erroresMostrados();
        QCOMPARE(errores.size(), 1);
        // The message quotes a long name shortened. The expected text is cut by the same function,
        // so the test does not depend on where the cut falls.
        const QString citado = data::Texto::recortado(nombre, data::Texto::kCitaNombre);
        QVERIFY2(errores.first().startsWith("El nombre de plantilla '" + citado +
                                            "' no es válido: " + motivo),
                 qPrintable(errores.first()));
        QCOMPARE(documentos(w).first(), "Evolución(" + nombre + ")+");
        QVERIFY(plataforma().mensajes.isEmpty());
    }

    // A choice longer than its field is wide is taken whole: a template's
    // name, a payer's name.
    void eleccionLarga_data()
    {
        QTest::addColumn<int>("campo");
        QTest::newRow("plantilla") << 2;
        QTest::newRow("entidad") << 9;
    }
    void eleccionLarga()
    {
        QFETCH(int, campo);
        const QString nombre = "Control prenatal del segundo trimestre, con ecografía";
        // Guards the test itself: with a shorter name it would pass without trying a long one.
        QVERIFY(nombre.size() > 50);
        // The payer field belongs to the options, so the configuration right is needed, and with
        // it an existing location; otherwise "Aceptar" would stop at the location.
        prepararDocumentos("Específicos;Evolución;Control", true);
        ubicacionExistente();
        const QString ruta = m_dir.path() + "/PlantillasDoc/" + nombre + ".mvvpdc";
        escribir(ruta, "HC\r\n");
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO Entidades (NoIdentificacion, Nombre, Activo) VALUES (?, ?, ?)",
            {"9", nombre, true}));
        // Runs however the test ends, including a check that fails halfway, so the long name stays
        // neither in the folder nor in the payer table.
        const auto limpiar = qScopeGuard([&] {
            QFile::remove(ruta);
            m_clinica->ejecutar("DELETE FROM Entidades");
        });
        APLwOpciones w;
        QVERIFY(activar(w));
        clicFila(w, "Evolución");
        elegir(w, campo, nombre);
        QCOMPARE(control<QLineEdit>(w, "ItemList", campo)->text(), nombre);
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        w.BotonAceptar_Click();
        QVERIFY(!w.isVisible());
        // The two fields are stored in different places: the template inside the account's
        // preference text, the payer in a column of its own in the options table.
        if (campo == 2)
            QCOMPARE(mostrarGuardado(), "Específicos;Evolución;" + nombre);
        else
            QCOMPARE(columna("SELECT PredetPacienteEntidad FROM OpcionesZUV").toString(), nombre);
    }

    void subirYBajar()
    {
        prepararDocumentos("Específicos;Evolución;Control;Ingreso;");
        APLwOpciones w;
        QVERIFY(activar(w));
        // No row is chosen yet, so neither button has anything to move.
        QVERIFY(!control<ui::BotonPlano>(w, "ListView1Botones", 1)->isEnabled() &&
                !control<ui::BotonPlano>(w, "ListView1Botones", 2)->isEnabled());
        // The list starts as Evolución, Ingreso, Control, Nota. Moving Ingreso up swaps it with
        // Evolución, templates and ticks going along, and the moved row stays the current one, so
        // that the button could be pressed again.
        clicFila(w, "Ingreso");
        QTest::mouseClick(control<ui::BotonPlano>(w, "ListView1Botones", 1), Qt::LeftButton);
        QCOMPARE(documentos(w).mid(0, 2), (QStringList{"Ingreso()+", "Evolución(Control)+"}));
        QCOMPARE(control<QTreeWidget>(w, "ListView1")->currentItem(), fila(w, "Ingreso"));
        // At the top only the way down is left; the last row below shows the opposite.
        QVERIFY(!control<ui::BotonPlano>(w, "ListView1Botones", 1)->isEnabled());
        QVERIFY(control<ui::BotonPlano>(w, "ListView1Botones", 2)->isEnabled());
        clicFila(w, "Control");
        QTest::mouseClick(control<ui::BotonPlano>(w, "ListView1Botones", 2), Qt::LeftButton);
        QCOMPARE(documentos(w).last(), QString("Control()"));
        QVERIFY(!control<ui::BotonPlano>(w, "ListView1Botones", 2)->isEnabled());
        QVERIFY(control<ui::BotonPlano>(w, "ListView1Botones", 1)->isEnabled());
        // Any other control ends the list's turn.
        QTest::mouseClick(control<ui::BotonPlano>(w, "ItemListBoton", 1), Qt::LeftButton);
        QVERIFY(!control<ui::BotonPlano>(w, "ListView1Botones", 1)->isEnabled() &&
                !control<ui::BotonPlano>(w, "ListView1Botones", 2)->isEnabled());
    }

    void modoTodosMarcaTodo()
    {
        prepararDocumentos("Específicos;Nota;");
        APLwOpciones w;
        QVERIFY(activar(w));
        elegir(w, 1, "Todos");
        QCOMPARE(documentos(w),
                 (QStringList{"Nota()+", "Control()+", "Evolución()+", "Ingreso()+"}));
        // Back to "Específicos": the ticks stay as they are.
        elegir(w, 1, "Específicos");
        QCOMPARE(documentos(w).size(), 4);
        QVERIFY(!documentos(w).join("").contains(")("));
        QVERIFY(documentos(w).filter("+").size() == 4);
    }

    // --- "Aceptar" ---------------------------------------------------------------------------

    void preferenciasGuardadas_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<bool>("marcados");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("todos sin plantillas") << "Todos" << true << "Todos";
        // With no document ticked the preference is the mode alone, without a semicolon.
        QTest::newRow("específicos sin marcas") << "Específicos" << false << "Específicos";
    }

    void preferenciasGuardadas()
    {
        QFETCH(QString, modo);
        QFETCH(bool, marcados);
        QFETCH(QString, guardado);
        prepararDocumentos("Todos");
        APLwOpciones w;
        QVERIFY(activar(w));
        if (!marcados)
            for (int i = 0; i < control<QTreeWidget>(w, "ListView1")->topLevelItemCount(); ++i)
                control<QTreeWidget>(w, "ListView1")
                    ->topLevelItem(i)
                    ->setCheckState(0, Qt::Unchecked);
        elegir(w, 1, modo);
        // The second signature line may be blank, unlike the first, so three blanks do not stop
        // the save.
        control<QLineEdit>(w, "ItemText", 2)->setText("   ");
        itemCheck(w, 1)->setChecked(false);
        itemCheck(w, 3)->setChecked(true);
        w.BotonAceptar_Click();
        QVERIFY(!w.isVisible());
        QCOMPARE(mostrarGuardado(), guardado);
        // Blanks are stored as they are; the signed-in value is trimmed.
        QCOMPARE(columna("SELECT KXpreferenciaDCFirmaL2 FROM Usuarios WHERE Nombre = ?", {"Ana"})
                     .toString(),
                 QString("   "));
        QCOMPARE(
            columna("SELECT KXpreferenciaDCFirmaEnPrescMed FROM Usuarios WHERE Nombre = ?", {"Ana"})
                .toInt(),
            1);
        const data::Sesion &s = data::sesion();
        // The save has to bring the session up to date as well, since the program goes on with
        // these values without signing in again.
        QCOMPARE(s.ZUVGLvPrefFirmaLinea2, QString());
        QVERIFY(!s.ZUVGLvPrefDCExclusividad);
        QVERIFY(s.ZUVGLvPrefFirmaEnPrescMed);
    }

    void lineaEnBlancoSeMarca()
    {
        prepararDocumentos("Todos");
        APLwOpciones w;
        QVERIFY(activar(w));
        w.TabBoton_Click(1);
        // Blanks count as nothing typed in the first signature line, which is required.
        control<QLineEdit>(w, "ItemText", 1)->setText("   ");
        itemCheck(w, 1)->setChecked(false);
        w.BotonAceptar_Click();
        QVERIFY(w.isVisible());
        QCOMPARE(borde(control<QFrame>(w, "ItemBorde", 1)), 5987062);
        // The line through the tab's name leads the user to the field that stopped the save, so
        // only the tab with the missing field may have it.
        QVERIFY(control<ui::BotonPlano>(w, "TabBoton", 1)->font().strikeOut());
        QVERIFY(!control<ui::BotonPlano>(w, "TabBoton", 2)->font().strikeOut());
        QCOMPARE(w.pestanaVisible(), 1);
        QCOMPARE(
            columna("SELECT KXpreferenciaDCExclusividad FROM Usuarios WHERE Nombre = ?", {"Ana"})
                .toInt(),
            0);
        // The box was unticked before "Aceptar" and the session still says true: a refused save
        // must leave the session alone, not just the store.
        QVERIFY(data::sesion().ZUVGLvPrefDCExclusividad);
        // Selecting the tab clears its stroke; the next check strikes it again.
        w.TabBoton_Click(1);
        QVERIFY(!control<ui::BotonPlano>(w, "TabBoton", 1)->font().strikeOut());
    }

    // A new store: no data-folder location and no signature line. The marks
    // stay, and one message says what is missing and on which tab.
    void faltantesEnUnMensaje()
    {
        prepararDocumentos("Todos", true);
        QVERIFY(m_clinica->ejecutar("UPDATE OpcionesZUV SET UbicacionZUVDatos = ?", {QString()}));
        // Each of the two missing fields lies on another tab than the one opened below, so the
        // test also shows that the tabs not in view are checked.
        data::sesion().ZUVGLvPrefFirmaLinea1.clear();
        APLwOpciones w;
        QVERIFY(activar(w));
        w.TabBoton_Click(2);
        QTest::mouseClick(control<ui::BotonPlano>(w, "BotonAceptar"), Qt::LeftButton);
        QVERIFY(w.isVisible());
        // One message names both fields, in the order of their tabs, with a blank line between the
        // sentence and the list.
        QCOMPARE(plataforma().textos(),
                 QStringList{"¡Upps lo siento!, no se puede guardar: falta información requerida "
                             "o no es válida:\n\n"
                             "- 'Primera línea - Nombre' en la pestaña 'Preferencias del usuario'\n"
                             "- 'Ubicación del centro de datos ZUV' en la pestaña "
                             "'Opciones generales'"});
        QCOMPARE(plataforma().mensajes.first().mensaje.icono, ui::IconoMensaje::Exclamacion);
        QVERIFY(control<ui::BotonPlano>(w, "TabBoton", 1)->font().strikeOut());
        QVERIFY(!control<ui::BotonPlano>(w, "TabBoton", 2)->font().strikeOut());
        QVERIFY(control<ui::BotonPlano>(w, "TabBoton", 3)->font().strikeOut());
        QCOMPARE(borde(control<QFrame>(w, "ItemBorde", 1)), 5987062);
        QCOMPARE(borde(control<QFrame>(w, "ItemBorde", 3)), 5987062);
        QCOMPARE(columna("SELECT UbicacionZUVDatos FROM OpcionesZUV").toString(), QString());
    }

    // A ticked interval with none chosen is named by its check box.
    void intervaloFaltanteEnElMensaje()
    {
        prepararDocumentos("Todos", true);
        // A location that exists keeps the folder out of the message, so the interval has to be
        // its only entry.
        ubicacionExistente();
        APLwOpciones w;
        QVERIFY(activar(w));
        // Ticking the box makes the interval required, and the next line makes sure that none is
        // chosen.
        itemCheck(w, 10)->setChecked(true);
        control<QLineEdit>(w, "ItemList", 5)->clear();
        w.BotonAceptar_Click();
        QVERIFY(w.isVisible());
        QCOMPARE(plataforma().textos(),
                 QStringList{"¡Upps lo siento!, no se puede guardar: falta información requerida "
                             "o no es válida:\n\n"
                             "- 'Guardar información cada' en la pestaña 'Opciones de la "
                             "aplicación'"});
    }

    // A relative location names a folder only from where the program happens
    // to run: refused even when it exists from there.
    void ubicacionRelativaSeMarca()
    {
        prepararDocumentos("Todos", true);
        ubicacionExistente("Relativa");
        const EnCarpeta enCarpeta(m_dir.path());
        // Makes sure the relative name does lead to a folder from here. Without it the refusal
        // could be put down to a folder that does not exist.
        QVERIFY(QFileInfo("Relativa").isDir());
        APLwOpciones w;
        QVERIFY(activar(w));
        // setText() also works on a read-only field, so the value gets past the checks of pasting
        // and only "Aceptar" is left to refuse it.
        control<QLineEdit>(w, "ItemText", 3)->setText("Relativa/");
        w.BotonAceptar_Click();
        QVERIFY(w.isVisible());
        QCOMPARE(borde(control<QFrame>(w, "ItemBorde", 3)), 5987062);
        QVERIFY(control<ui::BotonPlano>(w, "TabBoton", 3)->font().strikeOut());
        QCOMPARE(plataforma().textos().size(), 1);
        QVERIFY(plataforma().textos().first().endsWith(
            "- 'Ubicación del centro de datos ZUV' en la pestaña 'Opciones generales'"));
        // The stored location is still the absolute path written by ubicacionExistente().
        QCOMPARE(columna("SELECT UbicacionZUVDatos FROM OpcionesZUV").toString(),
                 m_dir.path() + "/Relativa/");
    }

    void tituloConPuntoYComa()
    {
        // The semicolon separates the titles and templates of the stored preference. This title
        // written there would be read back as two pieces, "Nota" and " corta", and shift the ones
        // after it.
        QVERIFY(m_clinica->ejecutar("INSERT INTO EstructuraDocumentos (Documento, Titulo, "
                                    "Activo) VALUES (?, ?, ?)",
                                    {"PC", "Nota; corta", true}));
        prepararDocumentos("Específicos;Nota;");
        {
            APLwOpciones w;
            QVERIFY(activar(w));
            // Ticked from code, as the document is not in the stored preference. An unticked title
            // with a semicolon does no harm, since it is not written.
            fila(w, "Nota; corta")->setCheckState(0, Qt::Checked);
            w.BotonAceptar_Click();
            QVERIFY(w.isVisible());
            QCOMPARE(plataforma().textos(),
                     QStringList{"¡Upps lo siento!, el título 'Nota; corta' contiene ';' y no se "
                                 "puede guardar en los documentos a mostrar"});
            QCOMPARE(mostrarGuardado(), QString("Específicos;Nota;"));
        }
        // The window is already destroyed here, and the structure is removed because later tests
        // compare the whole document list.
        QVERIFY(
            m_clinica->ejecutar("DELETE FROM EstructuraDocumentos WHERE Documento = ?", {"PC"}));
    }

    // --- Pictures, options and folders -------------------------------------------------------

    // Both picture roads of the window (the signature, the report header)
    // refuse every file the picture reader refuses with the one picture
    // refusal every picture road gives (a message: the program's sentence,
    // the file and the reader's own reason), never the unexpected-error
    // window; the picture shown stays. A good one is still taken.
    void imagenRechazada_data()
    {
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("motivo");
        // Pairs each button with the label that shows its picture and runs the same files through
        // both, so the two ways cannot come to differ unnoticed.
        for (const auto &[boton, item] : {std::pair{"BotonFirmaBuscar", "ItemImageFirma"},
                                          std::pair{"BotonZUVInformeEncBuscar", "ItemImage1"}})
            for (const imagenesmalas::Caso &c : imagenesmalas::casos())
                QTest::addRow("%s, %s", boton, c.nombre)
                    << QString(boton) << QString(item) << c.bytes << QString(c.nombre) << c.motivo;
    }
    void imagenRechazada()
    {
        QFETCH(QString, boton);
        QFETCH(QString, item);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, archivo);
        QFETCH(QString, motivo);
        prepararDocumentos("Todos");
        data::sesion().ZUVGLvUsuarioNombre = "Ana Pérez";
        data::sesion().ZUVGLvCarpetaReferencias = referencias();
        const QString ruta = m_dir.path() + "/" + archivo;
        QVERIFY(imagenesmalas::escribir(ruta, bytes));
        // Answers the next file chooser with this path. The button takes one entry, so none is
        // left over for a following test.
        plataforma().archivos.enqueue(ruta);
        APLwOpciones w;
        QVERIFY(activar(w));
        // The tag holds the path of the picture on show. Taken before the click, it is what a
        // refusal has to leave in place.
        const QString antes = tag(control<QLabel>(w, item));
        control<ui::BotonPlano>(w, boton)->click();
        // The picture has been read by now, so the file can go at once and does not remain if a
        // check below fails.
        QFile::remove(ruta);
        QVERIFY2(m_clinica->erroresMostrados().isEmpty(),
                 qPrintable(m_clinica->erroresMostrados().join(" | ")));
        // The case without a reason is a good picture: no message may appear, and the label has to
        // carry the new path.
        if (motivo.isEmpty()) {
            QCOMPARE(plataforma().textos(), QStringList());
            QCOMPARE(tag(control<QLabel>(w, item)), ruta);
            return;
        }
        QCOMPARE(plataforma().textos().size(), 1);
        const QString dicho = plataforma().textos().first();
        QVERIFY2(dicho.startsWith("Algo sucedió y no se pudo agregar la imagen seleccionada. ") &&
                     dicho.contains(ruta) && dicho.contains(motivo),
                 qPrintable(dicho));
        QCOMPARE(tag(control<QLabel>(w, item)), antes);
    }

    // The picture chooser of both picture roads (the signature, the report
    // header) offers a picture file whatever the letter case of its ending,
    // as the dialog matches names letter by letter; the file chosen is taken.
    void filtroDeImagenes_data()
    {
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("pestana");
        QTest::addColumn<QString>("archivo");
        struct Camino {
            const char *boton;
            const char *item;
            int pestana;
        };
        // Two buttons and eight names give 16 rows. Each row carries its tab, because the header's
        // button is on tab 3.
        for (const Camino &c : {Camino{"BotonFirmaBuscar", "ItemImageFirma", 1},
                                Camino{"BotonZUVInformeEncBuscar", "ItemImage1", 3}})
            for (const char *archivo : {"firma.jpg", "foto.jpeg", "logo.bmp", "sello.gif",
                                        "FOTO.JPG", "ESCANEO.JPEG", "LOGO.BMP", "SELLO.GIF"})
                QTest::addRow("%s, %s", c.boton, archivo)
                    << QString(c.boton) << QString(c.item) << c.pestana << QString(archivo);
    }
    void filtroDeImagenes()
    {
        QFETCH(QString, boton);
        QFETCH(QString, item);
        QFETCH(int, pestana);
        QFETCH(QString, archivo);
        // Tab 3 opens only with the configuration right.
        prepararDocumentos("Todos", true);
        data::sesion().ZUVGLvUsuarioNombre = "Ana Pérez";
        data::sesion().ZUVGLvCarpetaReferencias = referencias();
        // A picture by content; the dialog offers it by its name alone.
        const QString ruta = imagen(archivo);
        auto borrar = qScopeGuard([&] { QFile::remove(ruta); });
        plataforma().archivos.enqueue(ruta);
        APLwOpciones w;
        QVERIFY(activar(w));
        clicComoPersona(control(w, "TabBoton", pestana));
        QCOMPARE(w.pestanaVisible(), pestana);
        // Counting the choosers before and after the click shows that it opened exactly one, so
        // last() below is the filter of this one and not of an earlier test.
        const qsizetype dialogos = plataforma().filtrosAbrir.size();
        clicComoPersona(control<ui::BotonPlano>(w, boton));
        QCOMPARE(plataforma().filtrosAbrir.size(), dialogos + 1);
        // "Todas las imágenes (*.jpg ...)": the entry the dialog opens on.
        const QString todas = plataforma().filtrosAbrir.last().section(";;", 0, 0);
        // Takes what lies between the brackets: from "Todas las imágenes (*.jpg *.bmp)" it keeps
        // "*.jpg *.bmp", which is then split at the blanks.
        const QString patrones = todas.section('(', 1).section(')', 0, 0);
        bool ofrecido = false;
        // The wildcard becomes an expression that covers the whole name and tells capitals from
        // small letters, so "*.jpg" does not match "FOTO.JPG". A name passes only if one of the
        // patterns has its own letter case.
        for (const QString &p : patrones.split(' ', Qt::SkipEmptyParts))
            ofrecido =
                ofrecido || QRegularExpression(QRegularExpression::wildcardToRegularExpression(p))
                                .match(archivo)
                                .hasMatch();
        QVERIFY2(ofrecido, qPrintable(todas));
        QCOMPARE(tag(control<QLabel>(w, item)), ruta);
        QVERIFY(!control<QLabel>(w, item)->pixmap().isNull());
        QCOMPARE(plataforma().textos(), QStringList());
    }

    void firmaElegidaYQuitada()
    {
        prepararDocumentos("Todos");
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Ana Pérez";
        // prepararDocumentos() read Ana's row. After the change of name the account has to be read
        // again, or the session would describe one account and name another when it saves.
        QVERIFY(leerCuentaAlEntrar(s));
        s.ZUVGLvCarpetaReferencias = referencias();
        const QString elegida = imagen("firma elegida.png");
        // The stored signature is named after the account, blank and accent included, so each
        // account has a file of its own.
        const QString destino = referencias() + "KXD_FirmaE_Ana Pérez.res";
        plataforma().archivos.enqueue(elegida);
        {
            APLwOpciones w;
            QVERIFY(activar(w));
            control<ui::BotonPlano>(w, "BotonFirmaBuscar")->click();
            QVERIFY(w.ZUVOPCvFirmaCambiada());
            QCOMPARE(tag(control<QLabel>(w, "ItemImageFirma")), elegida);
            QVERIFY(!control<QLabel>(w, "ItemImageFirma")->pixmap().isNull());
            // Nothing on disk before "Aceptar".
            QVERIFY(!QFile::exists(destino));
            w.BotonAceptar_Click();
            QVERIFY(!w.isVisible());
        }
        // The file is copied byte for byte and not encoded again.
        QCOMPARE(contenido(destino), contenido(elegida));
        QCOMPARE(s.ZUVGLvPrefFirmaImagen, destino);
        QCOMPARE(enteroDe("KXpreferenciaDCFirma", "Ana Pérez"), 1);
        {
            // A second window, since the first has closed. It starts from what the save left in
            // the session, so the removal works on the signature just stored.
            APLwOpciones w;
            QVERIFY(activar(w));
            control<ui::BotonPlano>(w, "BotonFirmaQuitar")->click();
            QCOMPARE(tag(control<QLabel>(w, "ItemImageFirma")), QString());
            w.BotonAceptar_Click();
            QVERIFY(!w.isVisible());
        }
        // Removing a signature has to undo the three things that storing one does: the file, the
        // mark in the account's row and the path in the session.
        QVERIFY(!QFile::exists(destino));
        QCOMPARE(enteroDe("KXpreferenciaDCFirma", "Ana Pérez"), 0);
        QCOMPARE(s.ZUVGLvPrefFirmaImagen, QString());
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    // "Aceptar" stores the picture read and shown at "Buscar", whatever is put
    // in its file meanwhile (another picture, one far past the decode limit,
    // no picture at all), and says nothing of it; for the signature and the
    // report header alike.
    void guardaLaImagenMostrada_data()
    {
        QTest::addColumn<bool>("firma");
        QTest::addColumn<QByteArray>("reemplazo");
        // Runs the signature and the header through the same replacements; the flag chooses the
        // button, the target and the session's path in the test.
        for (const bool firma : {true, false})
            for (const imagenesmalas::Reemplazo &r : imagenesmalas::reemplazos())
                QTest::addRow("%s, %s", firma ? "firma" : "encabezado", r.nombre)
                    << firma << r.bytes;
    }
    void guardaLaImagenMostrada()
    {
        QFETCH(bool, firma);
        QFETCH(QByteArray, reemplazo);
        prepararDocumentos("Todos", true);
        const QString ubicacion = ubicacionExistente("Mostrada");
        data::Sesion &s = data::sesion();
        // On a computer that is not the main one the data folder is the stored location, so the
        // header has to land below it.
        s.ZUVGLvEquipoPrincipal = false;
        s.ZUVGLvCarpetaReferencias = referencias();
        // The signature goes to the references folder the session holds when saving begins, the
        // header to the "Referencias" folder of the stored location.
        const QString destino = firma ? referencias() + "KXD_FirmaE_Ana.res"
                                      : ubicacion + "Referencias/ZUV_infimgtop.res";
        // A file left there could pass for the result of this save.
        QFile::remove(destino);
        // The tests after this one find Ana's row and the references folder
        // as they were.
        const auto deshacer = qScopeGuard([this, destino] {
            QFile::remove(destino);
            m_clinica->ejecutar("UPDATE Usuarios SET KXpreferenciaDCExclusividad = 0, "
                                "KXpreferenciaDCFirma = 0 WHERE Nombre = ?",
                                {"Ana"});
        });
        const QString elegida = imagen("mostrada.png", Qt::darkGreen);
        // Read before the file is replaced, as these are the bytes of the picture the user gets to
        // see.
        const QByteArray mostrada = contenido(elegida);
        plataforma().archivos.enqueue(elegida);
        APLwOpciones w;
        QVERIFY(activar(w));
        if (!firma)
            clicComoPersona(control(w, "TabBoton", 3));
        clicComoPersona(control(w, firma ? "BotonFirmaBuscar" : "BotonZUVInformeEncBuscar"));
        QVERIFY(!control<QLabel>(w, firma ? "ItemImageFirma" : "ItemImage1")->pixmap().isNull());
        // A case with no bytes leaves the chosen file as it is.
        if (!reemplazo.isEmpty())
            QVERIFY(imagenesmalas::escribir(elegida, reemplazo));
        clicComoPersona(control(w, "BotonAceptar"));
        QVERIFY(!w.isVisible());
        QCOMPARE(plataforma().textos(), QStringList());
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        // The bytes stored are those read when the picture was chosen. Had the save opened the
        // path again, it would have copied the replacement.
        QCOMPARE(contenido(destino), mostrada);
        QCOMPARE(firma ? s.ZUVGLvPrefFirmaImagen : s.ZUVGLvInformesImagen, destino);
    }

    void firmaQueNoSirve()
    {
        prepararDocumentos("Todos");
        data::sesion().ZUVGLvCarpetaReferencias = referencias();
        const QString efimera = imagen("efimera.png");
        const QString texto = m_dir.path() + "/nota.jpg";
        escribir(texto, "no es una imagen");
        // The choosers answer in this order: the first click gets the text file, the second the
        // picture.
        plataforma().archivos.enqueue(texto);
        plataforma().archivos.enqueue(efimera);
        APLwOpciones w;
        QVERIFY(activar(w));
        // Not a picture: refused as every picture road refuses one (no error
        // window), the previous one stays.
        control<ui::BotonPlano>(w, "BotonFirmaBuscar")->click();
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QCOMPARE(plataforma().textos().size(), 1);
        QVERIFY2(plataforma().textos().first().contains(texto + " no es una imagen"),
                 qPrintable(plataforma().textos().first()));
        // A refused file must not count as a change, or "Aceptar" would go on to store a signature
        // that was never shown.
        QVERIFY(!w.ZUVOPCvFirmaCambiada());
        QCOMPARE(tag(control<QLabel>(w, "ItemImageFirma")), QString());
        // Chosen, then deleted before "Aceptar": marked, nothing stored.
        control<ui::BotonPlano>(w, "BotonFirmaBuscar")->click();
        // A file that is gone stops the save, unlike one whose content was replaced, which
        // guardaLaImagenMostrada() expects to be stored as shown.
        QVERIFY(QFile::remove(efimera));
        itemCheck(w, 1)->setChecked(false);
        w.BotonAceptar_Click();
        QVERIFY(w.isVisible());
        QCOMPARE(borde(control<QFrame>(w, "ItemImageFirmaBorde")), 5987062);
        QVERIFY(control<ui::BotonPlano>(w, "TabBoton", 1)->font().strikeOut());
        QCOMPARE(enteroDe("KXpreferenciaDCExclusividad"), 0);
        QVERIFY(data::sesion().ZUVGLvPrefDCExclusividad);
    }

    // The second option row makes its update change two rows: the whole save
    // is rolled back and the new signature never reaches its place. An option
    // of that row is changed, or its update is not run.
    void falloDeOpcionesNoGuardaNada()
    {
        prepararDocumentos("Todos", true);
        ubicacionExistente();
        data::sesion().ZUVGLvCarpetaReferencias = referencias();
        const QString destino = referencias() + "KXD_FirmaE_Ana.res";
        // An older signature in the target place shows whether a failed save has touched it.
        escribir(destino, "firma anterior");
        // The values are noted before the attempt, so the comparison does not depend on what
        // earlier tests stored.
        const bool infoBasica = columna("SELECT PacientesInfoBasica FROM OpcionesKX").toBool();
        const QVariant vinculacion =
            columna("SELECT PredetPacienteVinculacionInt FROM OpcionesZUV");
        const QString mostrar = mostrarGuardado();
        QVERIFY(m_clinica->ejecutar("INSERT INTO OpcionesZUV (InformesLinea1) VALUES (?)",
                                    {"Fila sobrante"}));
        plataforma().archivos.enqueue(imagen("nueva.png"));
        APLwOpciones w;
        QVERIFY(activar(w));
        control<ui::BotonPlano>(w, "BotonFirmaBuscar")->click();
        // Changes one thing in each of the tables: the account's row, OpcionesKX through box 5 and
        // OpcionesZUV through box 11. Only then does the test show that the failure of the last
        // one takes the others back too.
        itemCheck(w, 1)->setChecked(false);
        itemCheck(w, 5)->setChecked(!infoBasica);
        itemCheck(w, 11)->setChecked(!vinculacion.toBool());
        elegir(w, 1, "Específicos");
        w.BotonAceptar_Click();
        // The extra row goes before any check that can leave the test, since the rest of the tests
        // count on a single row of options.
        QVERIFY(m_clinica->ejecutar("DELETE FROM OpcionesZUV WHERE InformesLinea1 = ?",
                                    {"Fila sobrante"}));
        QVERIFY(w.isVisible());
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        QCOMPARE(enteroDe("KXpreferenciaDCExclusividad"), 0);
        QCOMPARE(mostrarGuardado(), mostrar);
        QCOMPARE(columna("SELECT PacientesInfoBasica FROM OpcionesKX").toBool(), infoBasica);
        QCOMPARE(columna("SELECT PredetPacienteVinculacionInt FROM OpcionesZUV"), vinculacion);
        QCOMPARE(contenido(destino), QByteArray("firma anterior"));
        QVERIFY(data::sesion().ZUVGLvPrefDCExclusividad);
        // The old signature is the only file, so the failed save has left no half-written or
        // temporary one beside it.
        QCOMPARE(QDir(referencias()).entryList(QDir::Files), QStringList{"KXD_FirmaE_Ana.res"});
        QVERIFY(QFile::remove(destino));
    }

    void referenciasSinEscritura_data()
    {
        QTest::addColumn<QString>("carpeta");
        QTest::newRow("sin carpeta") << "";
        // Nobody, root included, creates files there.
        QTest::newRow("de solo lectura") << "/proc/";
    }

    void referenciasSinEscritura()
    {
        QFETCH(QString, carpeta);
        prepararDocumentos("Todos");
        // With no folder or one that takes no files, the signature cannot be written. The
        // preferences changed together with it must not be stored either.
        data::sesion().ZUVGLvCarpetaReferencias = carpeta;
        plataforma().archivos.enqueue(imagen("otra.png"));
        APLwOpciones w;
        QVERIFY(activar(w));
        control<ui::BotonPlano>(w, "BotonFirmaBuscar")->click();
        itemCheck(w, 1)->setChecked(false);
        w.BotonAceptar_Click();
        QVERIFY(w.isVisible());
        // The failure is told once, and the window stays open so that nothing the user entered is
        // lost.
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        QCOMPARE(enteroDe("KXpreferenciaDCExclusividad"), 0);
        QCOMPARE(enteroDe("KXpreferenciaDCFirma"), 0);
    }

    // What the user changes is stored, trimmed where it is; what the user left
    // is not written and stays as stored.
    void opcionesGuardadas()
    {
        prepararDocumentos("Todos", true);
        const QString ubicacion = ubicacionExistente();
        data::Sesion &s = data::sesion();
        s.ZUVGLvEquipoPrincipal = false;
        // Both intervals start switched on, so unticking their boxes is a change that has to be
        // written.
        s.ZUVGLvOpcDClinicoGuardarAuto = true;
        s.ZUVGLvOpcDClinicoGuardarAutoCada = 5;
        s.ZUVGLvInformesLinea1 = "Calle 1";
        s.ZUVGLvInformesLinea3 = "Pie viejo";
        // These two columns are given the values the session has. The test does not touch their
        // fields and expects to find them unchanged after the save.
        QVERIFY(m_clinica->ejecutar("UPDATE OpcionesKX SET PacientesFormatoEdad = ?",
                                    {QString("Años , Meses")}));
        QVERIFY(m_clinica->ejecutar("UPDATE OpcionesZUV SET PredetPacienteGenero = ?", {2}));
        APLwOpciones w;
        QVERIFY(activar(w));
        itemCheck(w, 4)->setChecked(false);
        itemCheck(w, 10)->setChecked(false);
        // Three ways of emptying a field are stored differently: the blank entry of a coded list
        // as 0, a cleared payer as null and a report line of blanks alone as null.
        elegir(w, 6, "");
        control<QLineEdit>(w, "ItemList", 9)->clear();
        control<QLineEdit>(w, "ItemText", 4)->setText("   ");
        control<QLineEdit>(w, "ItemText", 6)->setText(" Pie ");
        itemCheck(w, 11)->setChecked(true);
        w.BotonAceptar_Click();
        QVERIFY(!w.isVisible());
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        // Unticking the box stores the interval as 0, although field 3 showed 15 minutes.
        QCOMPARE(columna("SELECT ActualizarCada FROM OpcionesKX").toInt(), 0);
        QCOMPARE(columna("SELECT DClinicoGuardarAutoCada FROM OpcionesKX").toInt(), 0);
        QVERIFY(!columna("SELECT Actualizar FROM OpcionesKX").toBool());
        QCOMPARE(columna("SELECT PacientesFormatoEdad FROM OpcionesKX").toString(),
                 QString("Años , Meses"));
        QCOMPARE(columna("SELECT PredetPacienteTipoDocID FROM OpcionesZUV").toInt(), 0);
        QCOMPARE(columna("SELECT PredetPacienteGenero FROM OpcionesZUV").toInt(), 2);
        QVERIFY(columna("SELECT InformesLinea1 FROM OpcionesZUV").isNull());
        QCOMPARE(columna("SELECT InformesLinea3 FROM OpcionesZUV").toString(), QString("Pie"));
        QVERIFY(columna("SELECT PredetPacienteEntidad FROM OpcionesZUV").isNull());
        QVERIFY(columna("SELECT PredetPacienteVinculacionInt FROM OpcionesZUV").toBool());
        QCOMPARE(columna("SELECT UbicacionZUVDatos FROM OpcionesZUV").toString(), ubicacion);
        QCOMPARE(s.ZUVGLvOpcActualizarCada, 0);
        QCOMPARE(s.ZUVGLvPredetPacienteTipoDocID, 0);
        QCOMPARE(s.ZUVGLvInformesLinea1, QString());
        QCOMPARE(s.ZUVGLvInformesLinea3, QString("Pie"));
        // The session's folders follow the location at once, the references folder being derived
        // from it, and the folder for templates is made if it is missing.
        QCOMPARE(s.ZUVGLvCarpetaDatos, ubicacion);
        QCOMPARE(s.ZUVGLvCarpetaReferencias, ubicacion + "Referencias/");
        QVERIFY(QFileInfo(ubicacion + "Plantillas").isDir());
    }

    // Another workstation changes one option after this one signed in; this
    // window changes another and stores: the other's change survives.
    void cambioDeOtraEstacionSobrevive_data()
    {
        QTest::addColumn<QString>("suyo"); // the other workstation's statement
        QTest::addColumn<QVariantList>("suyos");
        QTest::addColumn<QString>("suyaLeida"); // the column it changed
        QTest::addColumn<QVariant>("suyoEsperado");
        QTest::addColumn<int>("pestana"); // what this user changes, and to what
        QTest::addColumn<QString>("arreglo");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("nuestraLeida");
        QTest::addColumn<QVariant>("nuestroEsperado");
        // Both changes fall in the same row of OpcionesZUV. Writing back the whole row as this
        // window knows it would wipe out the other station's line.
        QTest::newRow("texto suyo, casilla nuestra")
            << "UPDATE OpcionesZUV SET InformesLinea2 = ?" << QVariantList{"Consultorio 201"}
            << "SELECT InformesLinea2 FROM OpcionesZUV" << QVariant("Consultorio 201") << 3
            << "ItemCheck" << 11 << ""
            << "SELECT PredetPacienteVinculacionInt FROM OpcionesZUV" << QVariant(true);
        QTest::newRow("casilla suya, texto nuestro")
            << "UPDATE OpcionesKX SET AdjuntoEliminar = ?" << QVariantList{true}
            << "SELECT AdjuntoEliminar FROM OpcionesKX" << QVariant(true) << 3 << "ItemText" << 4
            << "Calle 5 # 10"
            << "SELECT InformesLinea1 FROM OpcionesZUV" << QVariant("Calle 5 # 10");
        // The same for OpcionesKX: two boxes that lie in one row but on different columns.
        QTest::newRow("casilla suya, casilla nuestra")
            << "UPDATE OpcionesKX SET AdjuntoModificar = ?" << QVariantList{true}
            << "SELECT AdjuntoModificar FROM OpcionesKX" << QVariant(true) << 2 << "ItemCheck" << 9
            << ""
            << "SELECT DClinicoMostrarContenido FROM OpcionesKX" << QVariant(true);
        // Here the other station changes an interval that this window still shows as 15 minutes.
        // The old value on show must not be taken for a change by this user.
        QTest::newRow("intervalo suyo, lista nuestra")
            << "UPDATE OpcionesKX SET Actualizar = ?, ActualizarCada = ?" << QVariantList{true, 30}
            << "SELECT ActualizarCada FROM OpcionesKX" << QVariant(30) << 3 << "ItemList" << 6
            << "Cédula de extranjería"
            << "SELECT PredetPacienteTipoDocID FROM OpcionesZUV" << QVariant(2);
        QTest::newRow("lista suya, intervalo nuestro")
            << "UPDATE OpcionesZUV SET PredetPacienteGenero = ?" << QVariantList{1}
            << "SELECT PredetPacienteGenero FROM OpcionesZUV" << QVariant(1) << 2 << "ItemList" << 3
            << "05 minutos"
            << "SELECT ActualizarCada FROM OpcionesKX" << QVariant(5);
    }

    void cambioDeOtraEstacionSobrevive()
    {
        QFETCH(QString, suyo);
        QFETCH(QVariantList, suyos);
        QFETCH(QString, suyaLeida);
        QFETCH(QVariant, suyoEsperado);
        QFETCH(int, pestana);
        QFETCH(QString, arreglo);
        QFETCH(int, indice);
        QFETCH(QString, valor);
        QFETCH(QString, nuestraLeida);
        QFETCH(QVariant, nuestroEsperado);
        prepararDocumentos("Todos", true);
        ubicacionExistente();
        // The store as this workstation signed in.
        QVERIFY(m_clinica->ejecutar(
            "UPDATE OpcionesKX SET Actualizar = ?, ActualizarCada = ?, AdjuntoModificar = ?, "
            "AdjuntoEliminar = ?, DClinicoMostrarContenido = ?",
            {true, 15, false, false, false}));
        QVERIFY(m_clinica->ejecutar("UPDATE OpcionesZUV SET InformesLinea1 = NULL, "
                                    "InformesLinea2 = NULL, PredetPacienteTipoDocID = ?, "
                                    "PredetPacienteGenero = ?, PredetPacienteVinculacionInt = ?",
                                    {3, 2, false}));
        // Made before the window opens but after the session got its values. The window therefore
        // shows what was valid at sign-in, and "Aceptar" must write only what differs from that.
        QVERIFY(OtraEstacion(m_clinica->cadenaDatos()).cambiar(suyo, suyos));

        APLwOpciones w;
        QVERIFY(activar(w));
        clicComoPersona(control(w, "TabBoton", pestana));
        QCOMPARE(w.pestanaVisible(), pestana);
        // The check boxes have the index inside their name and need their own helper; the other
        // arrays are found by name and index.
        QWidget *campo =
            arreglo == "ItemCheck" ? itemCheck(w, indice) : control(w, qPrintable(arreglo), indice);
        QVERIFY(campo && campo->isVisible());
        // A box has no text to give, so its rows leave `valor` empty and the change is a single
        // click that reverses it.
        if (auto *casilla = qobject_cast<QCheckBox *>(campo)) {
            const bool antes = casilla->isChecked();
            clicComoPersona(casilla);
            QCOMPARE(casilla->isChecked(), !antes);
        } else if (arreglo == "ItemText") {
            clicComoPersona(campo);
            // Selects the old text so that the typed one replaces it and is not added to it.
            QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(campo, valor);
        } else {
            elegir(w, indice, valor);
        }
        if (!valor.isEmpty())
            QCOMPARE(qobject_cast<QLineEdit *>(campo)->text(), valor);
        clicComoPersona(control(w, "BotonAceptar"));
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QVERIFY(!w.isVisible());
        // Compares by the type of the expected value, since a database may hand back a yes or no
        // as a number, and two QVariants of different types need not compare equal.
        const auto igual = [](const QVariant &leido, const QVariant &esperado) {
            if (esperado.typeId() == QMetaType::Bool)
                return leido.toBool() == esperado.toBool();
            if (esperado.typeId() == QMetaType::Int)
                return leido.toInt() == esperado.toInt();
            return leido.toString() == esperado.toString();
        };
        QVERIFY2(igual(columna(suyaLeida), suyoEsperado),
                 qPrintable("la otra estación: " + columna(suyaLeida).toString()));
        QVERIFY2(igual(columna(nuestraLeida), nuestroEsperado),
                 qPrintable("esta: " + columna(nuestraLeida).toString()));
    }

    // The window opened after another workstation changed the signed-in
    // account: renamed, renamed and its name given to a new account with
    // preferences of its own, or deleted. Whatever carries the name now is
    // not shown: the user is told once that the account is gone, with no
    // error window. Untouched, or with its preferences changed there, the
    // account's preferences as stored are shown.
    void abrirSobreCuentaCambiada_data()
    {
        QTest::addColumn<QString>("cambio");
        for (const char *cambio : {"ninguna", "otras preferencias", "renombrada",
                                   "renombrada y otra con su nombre", "eliminada"})
            QTest::newRow(cambio) << QString(cambio);
    }

    void abrirSobreCuentaCambiada()
    {
        QFETCH(QString, cambio);
        // Rows of a former run of this test may remain if it stopped early. The guard on the next
        // line covers the ways out of this one.
        QVERIFY(borrarMarta());
        const auto limpiar = qScopeGuard([this] { borrarMarta(); });
        QVERIFY(m_clinica->agregarUsuario("Marta", "clave4"));
        prepararDocumentos("Todos");
        data::Sesion &s = data::sesion();
        // prepararDocumentos() signed Ana in. Changing the name and reading the account again
        // makes Marta the signed-in user, with her row as it is before the other station changes
        // it.
        s.ZUVGLvUsuarioNombre = "Marta";
        QVERIFY(leerCuentaAlEntrar(s));
        const OtraEstacion o(m_clinica->cadenaDatos());
        // Preferences that can be told apart on the window: the first one ticks box 2, which stays
        // clear for the account as it was added.
        const char *suyas =
            "KXpreferenciaDCConfidencialidad = 1, KXpreferenciaDCMostrar = 'Propios'";
        if (cambio == "otras preferencias") {
            QVERIFY(o.cambiar(QString("UPDATE Usuarios SET %1 WHERE Nombre = 'Marta'").arg(suyas)));
        } else if (cambio == "eliminada") {
            QVERIFY(o.cambiar("DELETE FROM Usuarios WHERE Nombre = 'Marta'"));
        } else if (cambio.startsWith("renombrada")) {
            QVERIFY(o.cambiar("UPDATE Usuarios SET Nombre = 'Marta Ruiz' WHERE Nombre = 'Marta'"));
            // The new row has the same name but an identity of its own, and preferences that would
            // tick box 2. If the window looked her up by name alone, it would show them.
            if (cambio.endsWith("su nombre"))
                QVERIFY(
                    o.cambiar("INSERT INTO Usuarios (Nombre, AccesoKX, Identidad) "
                              "VALUES (?, ?, ?)",
                              {"Marta", true, data::nuevaIdentidadCuenta()}) &&
                    o.cambiar(QString("UPDATE Usuarios SET %1 WHERE Nombre = 'Marta'").arg(suyas)));
        }
        plataforma().mensajes.clear();
        const bool sigue = cambio == "ninguna" || cambio == "otras preferencias";
        {
            APLwOpciones w;
            QVERIFY(activarAunqueCierre(w));
            QCOMPARE(m_clinica->erroresMostrados(), QStringList());
            QCOMPARE(plataforma().textos(),
                     sigue ? QStringList()
                           : QStringList{core::textoRegistroAusente("la cuenta 'Marta'")});
            // Nothing of hers could be stored without her: closed when gone.
            QCOMPARE(w.isVisible(), sigue);
            // The tick appears only when her own row was changed. In the row with a new account of
            // her name, the same stored value has to stay out of sight.
            QCOMPARE(itemCheck(w, 2)->isChecked(), cambio == "otras preferencias");
        }
        // And her session ends.
        if (!sigue)
            QCOMPARE(inicioTrasFinDeSesion(m_clinica->cadenaDatos()), QString());
    }

    // The signed-in account changed by another workstation after sign-in:
    // deleted, renamed, renamed and its name given to a new account (as this
    // program makes one, or as a copy of every column but her identity), or
    // given a new password. Made by this program or inserted by another of
    // the family (the store gave her an identity), "Aceptar" writes the
    // preferences over none of the gone ones: every account stays as
    // stored, the user is told once that the account is gone, with no error
    // window, the window closes and the session ends. Untouched, or changed
    // otherwise there, "Aceptar" stores them and closes.
    void aceptarSobreCuentaCambiada_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("deOtroPrograma");
        // Eight changes to an account made by this program, and three of them again for an account
        // inserted by another: 11 rows.
        for (const char *cambio :
             {"ninguna", "eliminada", "renombrada", "renombrada y otra con su nombre",
              "renombrada y otra con su nombre y su contraseña", "otra contraseña",
              "otras preferencias", "otros permisos"})
            QTest::newRow(cambio) << QString(cambio) << false;
        for (const char *cambio :
             {"ninguna", "renombrada y otra con su nombre y su contraseña", "otra contraseña"})
            QTest::addRow("de otro programa, %s", cambio) << QString(cambio) << true;
    }

    void aceptarSobreCuentaCambiada()
    {
        QFETCH(QString, cambio);
        QFETCH(bool, deOtroPrograma);
        QVERIFY(borrarMarta());
        const auto limpiar = qScopeGuard([this] { borrarMarta(); });
        // As another program of the family inserts an account: the columns
        // it knows.
        if (deOtroPrograma)
            QVERIFY(m_clinica->ejecutar(
                "INSERT INTO Usuarios (Nombre, Contraseña, Activo, AccesoKX, AccesoMV, AccesoTD, "
                "ZUVpermisosPacientes) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {"Marta", data::Clave::hash("clave4"), true, true, false, false, "1;1;1;1;1"}));
        else
            QVERIFY(m_clinica->agregarUsuario("Marta", "clave4"));
        // Gives box 3 and the document mode known values, so that the clicks below are real
        // changes and not repetitions of what was stored.
        QVERIFY(m_clinica->ejecutar(
            "UPDATE Usuarios SET KXpreferenciaDCMostrar = ?, KXpreferenciaDCFirmaEnPrescMed = ? "
            "WHERE Nombre = ?",
            {"Todos", false, "Marta"}));
        prepararDocumentos("Todos");
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Marta";
        QVERIFY(leerCuentaAlEntrar(s));
        // Held by pointer, because the test has to destroy the window before its end and then see
        // whether the session is over.
        auto ventana = std::make_unique<APLwOpciones>();
        APLwOpciones &w = *ventana;
        QVERIFY(activar(w));
        QCOMPARE(w.pestanaVisible(), 1);
        auto *linea2 = control<QLineEdit>(w, "ItemText", 2);
        // The edits are made while the account is still untouched, so that the other station's
        // change falls between the opening and "Aceptar".
        clicComoPersona(linea2);
        QTest::keyClick(linea2, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(linea2, "Cardiologa");
        QCOMPARE(linea2->text(), QString("Cardiologa"));
        QCheckBox *enPrescripciones = itemCheck(w, 3);
        QVERIFY(!enPrescripciones->isChecked());
        clicComoPersona(enPrescripciones);
        QVERIFY(enPrescripciones->isChecked());

        const OtraEstacion o(m_clinica->cadenaDatos());
        if (cambio == "eliminada") {
            QVERIFY(o.cambiar("DELETE FROM Usuarios WHERE Nombre = 'Marta'"));
        } else if (cambio.contains("renombrada")) {
            QVERIFY(o.cambiar("UPDATE Usuarios SET Nombre = 'Marta Ruiz' WHERE Nombre = 'Marta'"));
            // Only the plain row ends in these words; the one with the copied password ends in "su
            // contraseña" and takes the next branch. Both store a second account under the name
            // the session knows.
            if (cambio.endsWith("su nombre"))
                QVERIFY(o.cambiar("INSERT INTO Usuarios (Nombre, Contraseña, Activo, AccesoKX) "
                                  "VALUES (?, ?, ?, ?)",
                                  {"Marta", data::Clave::hash("otra55"), true, true}));
            // Every column the session read of her, copied by hand: all but
            // her identity.
            if (cambio.endsWith("su contraseña"))
                QVERIFY(o.cambiar(
                    "INSERT INTO Usuarios (Nombre, Contraseña, Activo, AccesoKX, "
                    "KXpreferenciaDCMostrar, KXpreferenciaDCFirmaEnPrescMed, "
                    "KXpermisosProfesionales, KXpermisosAdjuntos, KXpermisosDocumentosClinicos, "
                    "KXpermisosOcupaciones, KXpermisosConfiguracion, KXpermisosInformes, "
                    "ZUVpermisosPacientes, ZUVpermisosEntidades, ZUVpermisosUsuarios, "
                    "ZUVpermisosRespaldo) SELECT 'Marta', Contraseña, Activo, AccesoKX, "
                    "KXpreferenciaDCMostrar, KXpreferenciaDCFirmaEnPrescMed, "
                    "KXpermisosProfesionales, KXpermisosAdjuntos, KXpermisosDocumentosClinicos, "
                    "KXpermisosOcupaciones, KXpermisosConfiguracion, KXpermisosInformes, "
                    "ZUVpermisosPacientes, ZUVpermisosEntidades, ZUVpermisosUsuarios, "
                    "ZUVpermisosRespaldo FROM Usuarios WHERE Nombre = 'Marta Ruiz'"));
        } else if (cambio == "otra contraseña") {
            QVERIFY(o.cambiar("UPDATE Usuarios SET Contraseña = ? WHERE Nombre = 'Marta'",
                              {data::Clave::hash("clave5")}));
        } else if (cambio == "otras preferencias") {
            QVERIFY(o.cambiar("UPDATE Usuarios SET KXpreferenciaDCMostrar = 'Propios', "
                              "KXpreferenciaAdjuntosMostrarDetalle = 1 WHERE Nombre = 'Marta'"));
        } else if (cambio == "otros permisos") {
            QVERIFY(o.cambiar("UPDATE Usuarios SET ZUVpermisosPacientes = '1;0;0;0;0' "
                              "WHERE Nombre = 'Marta'"));
        }
        // Taken after the other station's change and before the click, so any difference found
        // later was made by "Aceptar".
        const QStringList antes = cuentas();
        plataforma().mensajes.clear();

        clicComoPersona(control(w, "BotonAceptar"));
        QCOMPARE(m_clinica->erroresMostrados(), QStringList());
        QVERIFY(!w.isVisible());
        // The same account, whatever else another workstation changed of it:
        // her preferences are written, what she did not change here stays.
        if (cambio == "ninguna" || cambio.startsWith("otr")) {
            QCOMPARE(plataforma().textos(), QStringList());
            QCOMPARE(
                columna("SELECT KXpreferenciaDCFirmaL2 FROM Usuarios WHERE Nombre = ?", {"Marta"})
                    .toString(),
                QString("Cardiologa"));
            // What she changed here is stored, and the other station's change to the same row
            // stays: her permissions and her password are read back as that station left them.
            QCOMPARE(enteroDe("KXpreferenciaDCFirmaEnPrescMed", "Marta"), 1);
            QCOMPARE(s.ZUVGLvPrefFirmaLinea2, QString("Cardiologa"));
            QCOMPARE(
                columna("SELECT ZUVpermisosPacientes FROM Usuarios WHERE Nombre = ?", {"Marta"})
                    .toString(),
                QString(cambio == "otros permisos" ? "1;0;0;0;0" : "1;1;1;1;1"));
            if (cambio == "otra contraseña")
                QCOMPARE(data::Clave::verificar(columna("SELECT Contraseña FROM Usuarios "
                                                        "WHERE Nombre = ?",
                                                        {"Marta"})
                                                    .toString(),
                                                "clave5"),
                         data::Clave::Verificacion::Correcta);
            // The rest of the test is about an account that is gone.
            return;
        }
        // Nothing written, on the account as read nor on whichever carries
        // its name now, nor taken for the session.
        QCOMPARE(cuentas(), antes);
        QCOMPARE(plataforma().textos(),
                 QStringList{core::textoRegistroAusente("la cuenta 'Marta'")});
        // The session must not take the typed values either, since they were stored for nobody.
        QCOMPARE(s.ZUVGLvPrefFirmaLinea2, QString());
        QVERIFY(!s.ZUVGLvPrefFirmaEnPrescMed);
        // The session ends once the window is gone.
        ventana.reset();
        QCOMPARE(inicioTrasFinDeSesion(m_clinica->cadenaDatos()), QString());
    }

    void equipoPrincipal()
    {
        prepararDocumentos("Todos", true);
        data::Sesion &s = data::sesion();
        s.ZUVGLvEquipoPrincipal = true;
        // The location exists but is not the folder the session is expected to use: on the main
        // computer the data folder lies beside the program, whatever the location says.
        ubicacionExistente("Otra");
        {
            APLwOpciones w;
            QVERIFY(activar(w));
            w.BotonAceptar_Click();
            QVERIFY(!w.isVisible());
        }
        QCOMPARE(s.ZUVGLvCarpetaDatos, data::Carpetas::programa() + "ZUV Datos/");
        // The location must exist on the main computer too.
        QVERIFY(m_clinica->ejecutar("UPDATE OpcionesZUV SET UbicacionZUVDatos = ?",
                                    {m_dir.path() + "/NoExiste/"}));
        APLwOpciones w;
        QVERIFY(activar(w));
        w.BotonAceptar_Click();
        QVERIFY(w.isVisible());
        QCOMPARE(borde(control<QFrame>(w, "ItemBorde", 3)), 5987062);
        QVERIFY(control<ui::BotonPlano>(w, "TabBoton", 3)->font().strikeOut());
        QVERIFY(!control<ui::BotonPlano>(w, "TabBoton", 1)->font().strikeOut());
        // The check strikes the tab's name but does not turn to it, so the user stays on the tab
        // in view.
        QCOMPARE(w.pestanaVisible(), 1);
    }

    void encabezadoElegidoYQuitado()
    {
        prepararDocumentos("Todos", true);
        const QString ubicacion = ubicacionExistente("ConEncabezado");
        data::Sesion &s = data::sesion();
        s.ZUVGLvEquipoPrincipal = false;
        const QString elegida = imagen("encabezado.png", Qt::red);
        // The header's file has a fixed name, as it belongs to the whole store and not to an
        // account.
        const QString destino = ubicacion + "Referencias/ZUV_infimgtop.res";
        plataforma().archivos.enqueue(elegida);
        {
            APLwOpciones w;
            QVERIFY(activar(w));
            control<ui::BotonPlano>(w, "BotonZUVInformeEncBuscar")->click();
            w.BotonAceptar_Click();
            QVERIFY(!w.isVisible());
        }
        // Storing the header has three effects, the copied file, the mark in the options and the
        // path in the session, and the second window below has to undo them all.
        QCOMPARE(contenido(destino), contenido(elegida));
        QVERIFY(columna("SELECT InformesImagen FROM OpcionesZUV").toBool());
        QCOMPARE(s.ZUVGLvInformesImagen, destino);
        {
            APLwOpciones w;
            QVERIFY(activar(w));
            control<ui::BotonPlano>(w, "BotonZUVInformeEncQuitar")->click();
            w.BotonAceptar_Click();
            QVERIFY(!w.isVisible());
        }
        QVERIFY(!QFile::exists(destino));
        QVERIFY(!columna("SELECT InformesImagen FROM OpcionesZUV").toBool());
        QCOMPARE(s.ZUVGLvInformesImagen, QString());
    }

    void sinDerechoSoloPreferencias()
    {
        prepararDocumentos("Todos");
        const bool infoBasica = columna("SELECT PacientesInfoBasica FROM OpcionesKX").toBool();
        APLwOpciones w;
        QVERIFY(activar(w));
        itemCheck(w, 1)->setChecked(false);
        // The box lies on a tab this user cannot open, so it is changed from code. The value must
        // not be stored, neither by the direct call nor by "Aceptar".
        itemCheck(w, 5)->setChecked(!infoBasica);
        // Called directly, the options save refuses and writes nothing.
        {
            // The braces close this connection before the window opens its own to save.
            data::Conexion c(m_clinica->cadenaDatos());
            data::ErrorBd error;
            QVERIFY(!w.proFormDatos_GuardarAPL_ZUV(c, &error));
            QVERIFY(error.hayError());
        }
        QCOMPARE(columna("SELECT PacientesInfoBasica FROM OpcionesKX").toBool(), infoBasica);
        // The location is no concern of this user.
        QVERIFY(m_clinica->ejecutar("UPDATE OpcionesZUV SET UbicacionZUVDatos = ?",
                                    {m_dir.path() + "/NoExiste/"}));
        // The save goes through with a location that does not exist, because without the right
        // only the preferences are checked and written.
        w.BotonAceptar_Click();
        QVERIFY(!w.isVisible());
        QCOMPARE(enteroDe("KXpreferenciaDCExclusividad"), 0);
        QCOMPARE(columna("SELECT PacientesInfoBasica FROM OpcionesKX").toBool(), infoBasica);
    }

    void nombreDeFirmaRechazado()
    {
        prepararDocumentos("Todos");
        data::Sesion &s = data::sesion();
        // A slash would split the name of the signature's file into a folder and a file. The
        // choice of a picture is still possible; the refusal comes with "Aceptar".
        s.ZUVGLvUsuarioNombre = "a/b";
        QVERIFY(leerCuentaAlEntrar(s));
        s.ZUVGLvCarpetaReferencias = referencias();
        plataforma().archivos.enqueue(imagen("firma ab.png"));
        APLwOpciones w;
        QVERIFY(activar(w));
        control<ui::BotonPlano>(w, "BotonFirmaBuscar")->click();
        w.BotonAceptar_Click();
        QVERIFY(w.isVisible());
        QCOMPARE(plataforma().textos(),
                 QStringList{"¡Upps lo siento!, el nombre del usuario no se puede usar como "
                             "nombre de archivo para la firma"});
        QCOMPARE(enteroDe("KXpreferenciaDCFirma", "a/b"), 0);
        // Also relies on the earlier tests having taken their signatures away.
        QVERIFY(QDir(referencias()).entryList(QDir::Files).isEmpty());
    }

    void buscarUbicacionEInfo()
    {
        prepararDocumentos("Todos", true);
        APLwOpciones w;
        QVERIFY(activar(w));
        w.TabBoton_Click(3);
        // Only one path is queued. The first click takes it and the field gets it with the double
        // slash joined and a slash at the end; the second click finds the queue empty and counts
        // as cancelled.
        plataforma().archivos.enqueue(m_dir.path() + "//Datos");
        control<ui::BotonPlano>(w, "BotonZUVDirBuscar")->click();
        QCOMPARE(control<QLineEdit>(w, "ItemText", 3)->text(), m_dir.path() + "/Datos/");
        // Cancelled: the location is emptied.
        control<ui::BotonPlano>(w, "BotonZUVDirBuscar")->click();
        QCOMPARE(control<QLineEdit>(w, "ItemText", 3)->text(), QString());
        control<ui::BotonPlano>(w, "BotonZUVDirInfo")->click();
        QCOMPARE(plataforma().mensajes.size(), 1);
        const QString info = plataforma().textos().first();
        // Checks the start, the folder beside the program and the closing example, and leaves the
        // wording between them free.
        QVERIFY(info.startsWith("Información\n\nPara un único computador"));
        QVERIFY(info.contains("'" + data::Carpetas::programa() + "ZUV Datos/'"));
        QVERIFY(info.endsWith("Por ejemplo: '/mnt/NombrePCPrincipal/ZUV Datos/'"));
    }

    void textoPegadoLimpio()
    {
        APLwOpciones w;
        QVERIFY(activar(w));
        w.TabBoton_Click(3);
        control<QLineEdit>(w, "ItemText", 6)->clear();
        control<QLineEdit>(w, "ItemText", 6)->setFocus();
        // Quotes, tab and line end are removed before the text is cut. "Calle 5 BSur" has 12
        // characters, so 68 of the 100 letters fit into the limit of 80.
        portapapeles("Calle 5 'B'\tSur\n" + QString(100, 'x'));
        QTest::keyClick(control<QLineEdit>(w, "ItemText", 6), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(control<QLineEdit>(w, "ItemText", 6)->text(),
                 ("Calle 5 BSur" + QString(100, 'x')).left(80));
    }
};

// Builds main() with the application object the widgets need and runs the private slots in the
// order they are declared. The .moc file is included below because the class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_MAIN(TstAPLwOpciones)
#include "tst_aplwopciones.moc"
