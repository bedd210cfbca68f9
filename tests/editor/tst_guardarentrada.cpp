/*
 * Drives the store of a clinical entry in two ways: through the record-entry window, as a person
 * would, and straight on GuardadoEntrada, for what a window cannot time, such as two stores at
 * once or a process killed midway. A window test writes field rows with campo(), opens the window
 * with abrir(), fills boxes, checks or saves, and then reads back messages, tables, archive files
 * and log. Field rows must come before abrir(), and a control's index is its field's order. The
 * patients and the data table last for the whole run, while init() empties entries, fields, log
 * and archive before each test.
 */
#include "core/RegistroAusente.h"
#include "core/Servicios.h"
#include "core/Textos.h"
#include "data/ArchivosRecuperacion.h"
#include "data/Bd.h"
#include "data/EscrituraArchivo.h"
#include "data/Sesion.h"
#include "documents/ArreglosCampos.h"
#include "documents/GuardarEntrada.h"
#include "documents/PaginaCampos.h"
#include "documents/PanelImagenes.h"
#include "documents/PanelPrescripciones.h"
#include "documents/VerificarEntrada.h"
#include "editor/APLwDocumentos.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/DiscoLleno.h"
#include "fixtures/DocumentosFalsos.h"
#include "fixtures/OtraEstacion.h"
#include "fixtures/Parecidos.h"
#include "structures/TablaDatos.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Rejilla.h"

#include <QApplication>
#include <QDialog>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>

#include <memory>
#include <optional>
#include <random>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace documents;
using editor::APLwDocumentos;

// An entry of patient "77" on the structure "Consulta", checked and stored
// through the record-entry window on the fixture store, with the clock fixed
// at 09/12/2026 08:49:08 and the save confirmation answered per test.
class TstGuardarEntrada : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // Stands in for the recovery of documents and notes each call by name in `llamadas`. Declared
    // before the substitution that points at it, so it is destroyed after it.
    RecuperacionFalsa m_recuperacion;
    // Optional so that a test can take the fake off with reset(), work with real recovery files,
    // and put it back. A test that resets it must emplace it again, or later tests would run
    // without the fake.
    std::optional<core::Sustitucion<core::RecuperacionDocumentos>> m_enLugarDeRecuperacion;
    // Filled in initTestCase and held by the object from then on, so every save in the window
    // tests meets the fake confirmation, which the handler set by aceptar() answers.
    std::optional<core::SustitucionVentana> m_confirmacion;
    // Root of the picture archive, handed to the session in init(). Source pictures made by
    // imagenPrueba() lie directly in it, outside the "Archivo" subfolder that init() deletes.
    QTemporaryDir m_archivo;
    // Order of the last field written by campo(). init() sets it back to 0 together with emptying
    // the field rows; if just one of the two were done, orders and control indexes would no longer
    // match.
    int m_orden = 0;
    // The fixture's own handling of the other windows (the error window).
    std::function<int(QDialog &)> m_otrasVentanas;

    // A field row of "Consulta": kind `objeto`, size `tamano`, "ZUV5¶<datos>".
    bool campo(const QString &nombre, const QString &objeto, const QString &datos = "¶",
               bool requerido = false, const QString &tamano = "50",
               const QString &formato = QString())
    {
        // Raised before use, so the first field has order 1, and the tests pass that same number
        // to elemento(). The order also sets the top position: the third field gets order 3 and
        // "6", which keeps the fields on separate rows.
        ++m_orden;
        // `datos` goes after "ZUV5¶" and has two parts around its own "¶": "70¶" gives a starting
        // value of 70, "¶[peso]/2" gives a formula and no starting value, and the default "¶"
        // leaves both empty.
        return m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
            "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, Activo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {"Consulta", m_orden, nombre, "Título " + nombre, objeto, "1",
             QString::number(m_orden * 2), "5", "1", formato, tamano, "ZUV5¶" + datos,
             requerido ? "1" : "0", true});
    }

    // The patients the tests store entries for, by history number.
    static QString pacienteDe(const QString &noHistoria)
    {
        // Every number not listed gets the last name, so a test with a patient of its own, such as
        // "99", must fill in the window's header itself instead of calling abrir().
        return noHistoria == "88"     ? "Luis Gómez"
               : noHistoria == "H[1]" ? "Hache Corchete"
                                      : "Ana Pérez";
    }

    // Opens a window on a new entry of "Consulta", built from the field rows that exist at that
    // moment. The window is not shown: a test that needs focus, real key presses or drawing has to
    // show and activate it first.
    static std::unique_ptr<APLwDocumentos> abrir(const QString &noHistoria = "77")
    {
        auto w = std::make_unique<APLwDocumentos>();
        // A new entry of the session's user.
        w->proFormDatos_Encabezado(pacienteDe(noHistoria), noHistoria, QString(), QString());
        w->proModulo_Documento_Agregar("Consulta", "Consulta", true, 0);
        return w;
    }

    // Finds a control of page 1 by kind and field order. The index runs over the whole page, not
    // over one kind: a number written as the third field is NUM 3 even when it is the only number.
    // Null when the page is absent, so callers that dereference it must have opened an entry.
    template <class T> static T *elemento(APLwDocumentos &w, Arreglo arreglo, int i)
    {
        return w.pagina(1) ? w.pagina(1)->control<T>(arreglo, i) : nullptr;
    }

    // Reads the mark from the palette of the line under the field's title, not from its drawing. A
    // missing line counts as unmarked, so a negative check proves something only when the field is
    // on the page.
    static bool marcado(APLwDocumentos &w, int i)
    {
        const QFrame *m = elemento<QFrame>(w, arreglo::MCO, i);
        return m && m->palette().color(QPalette::WindowText) == ui::vbColor(kColorMarcoNovedad);
    }

    RecuperacionFalsa &recuperacion() { return m_recuperacion; }

    // Counts rows of patient "77" alone; tests on another patient query for themselves. The
    // table's name is joined into the text because a name cannot be bound as a parameter, so pass
    // only fixed names.
    int filas(const QString &tabla) const
    {
        return data::Bd::consultar(m_clinica->cadenaDatos(),
                                   "SELECT * FROM " + tabla + " WHERE NoHistoria = ?", {"77"})
            .filas.size();
    }

    // Lists plain files in name order, without folders or hidden files, and gives an empty list
    // for a folder that does not exist. A folder put where a picture should go is therefore not
    // counted.
    QStringList archivosEn(const QString &carpeta) const
    {
        return QDir(carpeta).entryList(QDir::Files);
    }

    // An entry of patient "77" with one text, stored without the window.
    static EntradaClinica entradaSimple()
    {
        // Carries no entry number, since the store assigns it and returns it in noDocumento. Its
        // single value goes to "motivo", a column the data table has, so no field rows are needed.
        EntradaClinica e;
        e.noHistoria = "77";
        e.paciente = "Ana Pérez";
        e.fecha = QDate(2026, 12, 11);
        e.hora = QTime(9, 0);
        e.autor = "Administrador";
        e.documentos << DocumentoEntrada{"Consulta", {{"motivo", QString("uno")}}};
        return e;
    }

    void aceptar(bool acepta)
    {
        // Answers the dialogs the program runs: the save confirmation by the flag, any other
        // window by the fixture's own handler, or as rejected when there is none. The flag is
        // captured by value because the handler is used long after this call returns.
        m_clinica->plataforma()->alEjecutar = [this, acepta](QDialog &d) {
            if (d.objectName() != "APLwDocumentosGuardar")
                return m_otrasVentanas ? m_otrasVentanas(d) : int(QDialog::Rejected);
            if (acepta)
                d.accept();
            else
                d.reject();
            // Gives back the result that accept() or reject() has just set, so the returned value
            // and the dialog's own state agree.
            return d.result();
        };
    }

    // Whole text of the program's log, or empty when there is no file. init() deletes the log, so
    // what is found here was written during the current test.
    QByteArray registro() const
    {
        QFile f(m_clinica->programa() + "SE.log");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Saves a small one-colour PNG and returns its path, or an empty string if it cannot be saved.
    // Two names give two files, while using one name again overwrites the first.
    QString imagenPrueba(const QString &nombre) const
    {
        const QString ruta = m_archivo.path() + "/" + nombre + ".png";
        QImage i(40, 30, QImage::Format_RGB32);
        i.fill(Qt::darkCyan);
        return i.save(ruta) ? ruta : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        m_enLugarDeRecuperacion.emplace(&m_recuperacion);
        m_confirmacion.emplace(core::VentanaDocumentosGuardar, confirmacionGuardarFalsa());
        // Must be kept before the first aceptar(), which replaces alEjecutar. Taken any later, the
        // saved handler would be the replacement itself, and it would call itself for every other
        // window.
        m_otrasVentanas = m_clinica->plataforma()->alEjecutar;
        // Patients are added once and init() does not touch them, so a test that adds, renames or
        // deletes one has to put the table back as it was.
        QVERIFY(m_clinica->agregarPaciente("77", "Ana Pérez", "123"));
        QVERIFY(m_clinica->agregarPaciente("88", "Luis Gómez", "456"));
        QVERIFY(m_clinica->agregarPaciente("H[1]", "Hache Corchete", "789"));
        // The structure's data table, made as the structure window makes it.
        QVector<structures::CampoRegistro> campos;
        // These are the data columns the table gets. A stored field with another name makes the
        // insert fail, which the failure tests use with "inexistente"; tests that only run the
        // check may name their fields freely.
        const QList<QPair<QString, QString>> columnas{
            {"motivo", "TXTCT"}, {"nota", "TXTCT"}, {"peso", "NUMER"},   {"fuma", "OSINO"},
            {"fecha", "FECHA"},  {"imc", "CPOCA"},  {"resumen", "TXTAM"}};
        for (const auto &[nombre, objeto] : columnas) {
            structures::CampoRegistro c;
            c.Campo = nombre;
            c.Objeto = objeto;
            // The size is the full text of the number kind, with its range, while text and the
            // other kinds get 50.
            c.Tamano = objeto == "NUMER" ? "Entero (-32.768 a 32.767 )" : "50";
            campos << c;
        }
        data::Conexion c(m_clinica->cadenaDatos());
        QVERIFY(c.abierta());
        // Only builds the statement, from the connection and the columns; nothing exists until it
        // is executed below. The two results are checked apart, so a failure tells whether the
        // building or the running of the SQL went wrong.
        const structures::SentenciaTabla s = structures::sentenciaCrearTabla(c, "Consulta", campos);
        QVERIFY2(s.ok, qPrintable(s.error));
        QVERIFY(c.ejecutar(s.sql).ok);
    }

    void init()
    {
        // Rows go but tables stay, as the data table is made once in initTestCase. The patients
        // are left out of the list on purpose of sharing them between tests.
        for (const char *t : {"DocumentosD", "DocumentosP", "Consulta", "DocumentosC", "Documentos",
                              "EstructuraDocumentosD"})
            QVERIFY(m_clinica->ejecutar(QString("DELETE FROM %1").arg(t)));
        // The tests look for lines in the log and also for the absence of typed text, so a line
        // from an earlier test could make either check wrong.
        QFile::remove(m_clinica->programa() + "SE.log");
        // Each test starts on an empty folder: a failure test leaves a folder
        // where a picture should go.
        QVERIFY(QDir(m_archivo.path() + "/Archivo/").removeRecursively());
        // The session's day is the 11th while the clock below stands on the 9th. The difference
        // shows where a stored value comes from: an entry's date follows the session, its time and
        // the picture names follow the clock.
        QVERIFY(m_clinica->sesionDeDocumentos(QDate(2026, 12, 11), m_archivo.path()));
        m_clinica->plataforma()->momento = QDateTime(QDate(2026, 12, 9), QTime(8, 49, 8));
        m_clinica->plataforma()->mensajes.clear();
        m_clinica->plataforma()->dialogos.clear();
        // Emptied so that counts start from zero: some tests expect exactly one error window and
        // others none.
        const_cast<QStringList &>(m_clinica->erroresMostrados()).clear();
        recuperacion().llamadas.clear();
        // Saves are confirmed unless the test says otherwise by calling aceptar(false) after this.
        aceptar(true);
        m_orden = 0;
    }

    // ---- the check ---------------------------------------------------------

    void modoSinIndicar()
    {
        QVERIFY(campo("motivo", "TXTCT", "¶", true));
        // No mode: a window that holds no entry.
        auto w = std::make_unique<APLwDocumentos>();
        // The window was made without abrir(), so it has no header and no entry. The check has to
        // refuse with the notice about the mode alone; the exact list below would fail if a field
        // notice came as well.
        QVERIFY(!w->proFormDatos_Verificar());
        QCOMPARE(m_clinica->plataforma()->textos(), QStringList{verificacion::kAvisoModo});
        QVERIFY(!marcado(*w, 1));
    }

    // Each row is one field on a page of its own. `marca` is the whole expectation: when true the
    // check must refuse, mark the title's line and give one notice; when false it must pass with
    // neither.
    void reglasCampos_data()
    {
        QTest::addColumn<QString>("objeto");
        QTest::addColumn<QString>("tamano");
        QTest::addColumn<QString>("datos");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<bool>("requerido");
        QTest::addColumn<QString>("valor"); // typed into the box; "" leaves it
        QTest::addColumn<bool>("marca");

        // Three blanks do not satisfy a required text: the value counts as missing although the
        // box is not empty.
        QTest::newRow("corto requerido en blanco") << "TXTCT"
                                                   << "50"
                                                   << "¶"
                                                   << "" << true << "   " << true;
        QTest::newRow("corto opcional vacío") << "TXTCT"
                                              << "50"
                                              << "¶"
                                              << "" << false << "" << false;
        // 60 characters against a size of 50 is refused even for an optional field. The next row
        // holds the edge: exactly 50 is accepted.
        QTest::newRow("corto de 60 en 50") << "TXTCT"
                                           << "50"
                                           << "¶"
                                           << "" << false << QString(60, 'a') << true;
        QTest::newRow("corto de 50 en 50") << "TXTCT"
                                           << "50"
                                           << "¶"
                                           << "" << false << QString(50, 'a') << false;
        // The limits are inclusive: with MIN 1 and MAX 10, 10 passes here, while 11 and 0 in the
        // next two rows fall just outside.
        QTest::newRow("escalonado en el máximo") << "NUMIN"
                                                 << "Byte"
                                                 << "¶INC:1;MIN:1;MAX:10"
                                                 << "" << false << "10" << false;
        QTest::newRow("escalonado sobre el máximo") << "NUMIN"
                                                    << "Byte"
                                                    << "¶INC:1;MIN:1;MAX:10"
                                                    << "" << false << "11" << true;
        QTest::newRow("escalonado bajo el mínimo") << "NUMIN"
                                                   << "Byte"
                                                   << "¶INC:1;MIN:1;MAX:10"
                                                   << "" << false << "0" << true;
        // "-" stands for a box without a number. The field is optional and is marked all the same.
        QTest::newRow("escalonado sin número") << "NUMIN"
                                               << "Byte"
                                               << "¶INC:1;MIN:1;MAX:10"
                                               << "" << false << "-" << true;
        // A size has its own range even where the field sets no limits: 999 does not fit a Byte,
        // and 255, its greatest value, passes in the next row.
        QTest::newRow("Byte 999") << "NUMER"
                                  << "Byte"
                                  << "¶"
                                  << "" << false << "999" << true;
        QTest::newRow("Byte 255") << "NUMER"
                                  << "Byte"
                                  << "¶"
                                  << "" << false << "255" << false;
        QTest::newRow("número sin número") << "NUMER"
                                           << "Entero"
                                           << "¶"
                                           << "" << false << "-" << true;
        QTest::newRow("número requerido vacío") << "NUMER"
                                                << "Entero"
                                                << "¶"
                                                << "" << true << "-" << true;
        // Text typed into a search box is no choice: "Ana" was not picked from the results, so the
        // required field still counts as unanswered.
        QTest::newRow("búsqueda escrita sin elegir") << "BUSBD"
                                                     << "50"
                                                     << "¶ZUV Datos¶SELECT Nombre FROM Pacientes"
                                                     << "" << true << "Ana" << true;
        // The formula names a field that the page does not have, so it cannot be worked out, and
        // that alone marks a calculated field that nobody can type into.
        QTest::newRow("calculado con error") << "CPOCA"
                                             << "50"
                                             << "¶[nada]+1"
                                             << "" << false << "" << true;
        // The format shows the result as a percentage instead of a plain number, and the check
        // must not take that for a failed calculation.
        QTest::newRow("calculado mostrado en porcentaje") << "CPOCA"
                                                          << "50"
                                                          << "¶1/2"
                                                          << "0%" << false << "" << false;
        // A required yes/no field left as it opened is accepted.
        QTest::newRow("sí/no requerido") << "OSINO"
                                         << "50"
                                         << "¶"
                                         << "" << true << "" << false;
        // A title holds no value, so being required has no effect on it.
        QTest::newRow("título requerido") << "TTULO"
                                          << "50"
                                          << "¶"
                                          << "" << true << "" << false;
    }

    // Writes the single field, opens an entry, gives it the row's value in the way its kind keeps
    // it, and runs the check. Kinds without a branch below, such as calculated, yes/no and title,
    // are checked just as the window opened them.
    void reglasCampos()
    {
        QFETCH(QString, objeto);
        QFETCH(QString, tamano);
        QFETCH(QString, datos);
        QFETCH(QString, formato);
        QFETCH(bool, requerido);
        QFETCH(QString, valor);
        QFETCH(bool, marca);
        QVERIFY(campo("campo", objeto, datos, requerido, tamano, formato));
        auto w = abrir();
        if (objeto == "TXTCT") {
            auto *e = elemento<QLineEdit>(*w, arreglo::TXT, 1);
            QVERIFY(e);
            // As a recovered or older entry can hold it: past the box's limit.
            e->setMaxLength(32767);
            e->setText(valor);
        } else if (objeto == "NUMER" || objeto == "NUMIN") {
            auto *e = elemento<QLineEdit>(*w, arreglo::NUM, 1);
            QVERIFY(e);
            // A number is set through the tag behind the box, not through its text. An invalid
            // QVariant is how "no number" is told apart from 0, which is a number and can be in
            // range.
            controles::fijarTag(e, valor == "-" ? QVariant() : QVariant(valor.toDouble()));
        } else if (objeto == "BUSBD") {
            auto *e = elemento<QLineEdit>(*w, arreglo::BBD, 1);
            QVERIFY(e);
            e->setText(valor);
        }
        QCOMPARE(w->proFormDatos_Verificar(), !marca);
        QCOMPARE(marcado(*w, 1), marca);
        const QStringList textos = m_clinica->plataforma()->textos();
        // Matches the start only, because a notice may go on with the field and the reason. The
        // constant is escaped so that punctuation in it is compared as text and not read as a
        // pattern.
        const QStringList avisos = textos.filter(
            QRegularExpression("^" + QRegularExpression::escape(verificacion::kAvisoCampos)));
        // One notice for the page, and none when the field is good; a refusal without its message
        // would fail here.
        QCOMPARE(avisos.size(), marca ? 1 : 0);
        // A marked number says which field it is and why.
        if (marca && (objeto == "NUMER" || objeto == "NUMIN"))
            QVERIFY2(avisos.first().contains("\n\nEl campo \"Título campo\" tiene \""),
                     qPrintable(avisos.first()));
    }

    void prescripcionesRepetidas_data()
    {
        QTest::addColumn<QStringList>("nombres");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QStringList>("avisos");
        const QString repetida =
            "La prescripción: 'Receta' aparece más de una vez. Por favor cambie el nombre repetido";
        // Names are compared with their case, so "Receta" and "receta" are two prescriptions.
        QTest::newRow("mayúsculas distintas")
            << QStringList{"Receta", "receta"} << QStringList{"a", "b"} << QStringList{};
        // One notice for each pair of equal names: three copies make the pairs 1-2, 1-3 and 2-3,
        // so three notices, while the two "A" of the last row make one pair and one notice.
        QTest::newRow("tres iguales")
            << QStringList{"Receta", "Receta", "Receta"} << QStringList{"a", "b", "c"}
            << QStringList{repetida, repetida, repetida};
        // A single blank counts as content in a prescription, unlike in a required text field,
        // where blanks alone are refused.
        QTest::newRow("texto de un blanco")
            << QStringList{"Receta"} << QStringList{" "} << QStringList{};
        QTest::newRow("texto vacío, después de las repetidas")
            << QStringList{"A", "A"} << QStringList{"", "x"}
            << QStringList{"La prescripción: 'A' aparece más de una vez. Por favor cambie el "
                           "nombre repetido",
                           "La prescripción: 'A' está vacía. Por favor ingrese información o "
                           "puede quitarla"};
    }

    void prescripcionesRepetidas()
    {
        QFETCH(QStringList, nombres);
        QFETCH(QStringList, textos);
        QFETCH(QStringList, avisos);
        // No field rows were written, so whatever the check says comes from the prescriptions
        // panel.
        auto w = abrir();
        for (int i = 0; i < nombres.size(); ++i)
            QVERIFY(::control<documents::PanelPrescripciones>(*w, "PanelPrescripciones")
                        ->agregar(nombres.at(i), textos.at(i)) > 0);
        // Passes exactly when no notice is expected. The full list is then compared, so the order
        // of the notices and any extra one matter too.
        QCOMPARE(w->proFormDatos_Verificar(), avisos.isEmpty());
        QCOMPARE(m_clinica->plataforma()->textos(), avisos);
    }

    // Every check runs: the field message first, then the image message.
    void campoEImagenEnUnaPasada()
    {
        // Required and left empty, which gives the field notice. For a text it is the bare
        // constant, without the extra reason that a number gets.
        QVERIFY(campo("motivo", "TXTCT", "¶", true));
        auto w = abrir();
        const QString ruta = imagenPrueba("rx");
        QVERIFY(::control<documents::PanelImagenes>(*w, "PanelImagenes")
                    ->proModulo_Imagen_AgregarMiniatura(ruta, "Rx", data::Lectura::Enlace::Seguir));
        // The panel takes a second picture with the same name and file; the repeated name is
        // refused by the check, not when the picture is added.
        QVERIFY(::control<documents::PanelImagenes>(*w, "PanelImagenes")
                    ->proModulo_Imagen_AgregarMiniatura(ruta, "Rx", data::Lectura::Enlace::Seguir));
        // The check does not stop at its first finding: the list below needs both notices, so the
        // person can correct everything in one go.
        QVERIFY(!w->proFormDatos_Verificar());
        QCOMPARE(m_clinica->plataforma()->textos(),
                 (QStringList{verificacion::kAvisoCampos,
                              "La imagen: 'Rx' aparece más de una vez. Por favor cambie el "
                              "nombre repetido"}));
    }

    // ---- the store ---------------------------------------------------------

    void numeracion_data()
    {
        QTest::addColumn<QList<int>>("existentes");
        QTest::addColumn<int>("numero");
        QTest::newRow("primera") << QList<int>{} << 1;
        // The next number is the highest plus one: after 1, 2 and 5 comes 6, and the gap at 3 and
        // 4 is not filled.
        QTest::newRow("con un hueco") << QList<int>{1, 2, 5} << 6;
    }

    void numeracion()
    {
        QFETCH(QList<int>, existentes);
        QFETCH(int, numero);
        for (int n : existentes)
            QVERIFY(m_clinica->ejecutar(
                "INSERT INTO Documentos (NoHistoria, NoDocumento) VALUES (?, ?)", {"77", n}));
        // Another patient's entries do not count.
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO Documentos (NoHistoria, NoDocumento) VALUES (?, ?)", {"88", 40}));
        QVERIFY(campo("motivo", "TXTCT"));
        auto w = abrir();
        QVERIFY(w->proFormDatos_Guardar());
        // Read from DocumentosC and not from Documentos: the rows inserted above went only into
        // Documentos, so the number found here can only come from the store under test.
        const auto r = data::Bd::consultar(
            m_clinica->cadenaDatos(),
            "SELECT MAX(NoDocumento) AS n FROM DocumentosC WHERE NoHistoria = ?", {"77"});
        QCOMPARE(r.valor(0, "n").toInt(), numero);
    }

    void elBotonGuardarMuestraLaVistaGuardada()
    {
        QVERIFY(campo("motivo", "TXTCT"));
        auto w = abrir();
        elemento<QLineEdit>(*w, arreglo::TXT, 1)->setText("Cefalea");
        // Goes through the button itself, so its connection to the save is tested along with the
        // save.
        QTest::mouseClick(::control<ui::BotonPlano>(*w, "BotonGuardar"), Qt::LeftButton);
        QCOMPARE(::control<ui::BotonPlano>(*w, "BotonGuardar")->text(), QString("OK"));
        // The window's state is 1 while a new entry is being written and 2 once it is stored.
        QCOMPARE(w->estado().ZUVDOCvFormDatosProceso, 2);
        // The editable box gave way to the locked view of the stored value.
        QVERIFY(!elemento<QLineEdit>(*w, arreglo::TXT, 1));
        // The index is still the field's order; only the kind of control has changed. View 0 is
        // the date stamp of the page, not a field.
        auto *vista = elemento<QPlainTextEdit>(*w, arreglo::VIEW, 1);
        QVERIFY(vista);
        QCOMPARE(vista->toPlainText(), QString("Cefalea"));
        QVERIFY(vista->isReadOnly());
    }

    // One stored entry has one view whichever road opens it: right after
    // Ctrl+G in its own window, and in a window opened on it from the store.
    // The clock moves on between the store and the view, as it does; the page
    // holds an empty picture field and a title with a separator. The two
    // pages are compared as a person sees them.
    void unaVistaGuardadaYAbierta()
    {
        // An answered text, an answered number, an empty picture and a separator: the four cases
        // where the view built after a save could differ from the one built from stored rows.
        QVERIFY(campo("motivo", "TXTCT"));
        QVERIFY(campo("peso", "NUMER", "¶", false, "Entero"));
        QVERIFY(campo("foto", "IMGEN"));
        QVERIFY(campo("con separador", "TTSEP"));
        auto w = abrir();
        // The size is fixed here and copied to the second window, since the two pages are compared
        // pixel by pixel.
        w->resize(1100, 760);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto *motivo = elemento<QLineEdit>(*w, arreglo::TXT, 1);
        QTest::mouseClick(motivo, Qt::LeftButton, {}, motivo->rect().center());
        QTest::keyClicks(motivo, "Cefalea");
        auto *peso = elemento<QLineEdit>(*w, arreglo::NUM, 2);
        QTest::mouseClick(peso, Qt::LeftButton, {}, peso->rect().center());
        QTest::keyClicks(peso, "72");
        m_clinica->plataforma()->relojAvanza = true;
        // A failed check returns from the test at once. Without this guard the running clock would
        // stay on for the tests after it, and they expect a fixed time.
        const auto reloj = qScopeGuard([this] { m_clinica->plataforma()->relojAvanza = false; });
        // Sent to whatever has the focus, as a real shortcut is, and not to the window directly.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(w->estado().ZUVDOCvFormDatosProceso, 2);
        m_clinica->plataforma()->relojAvanza = false;
        const auto d = data::Bd::consultar(m_clinica->cadenaDatos(),
                                           "SELECT * FROM Documentos WHERE NoHistoria = ?", {"77"});
        QCOMPARE(d.filas.size(), 1);
        // The time is kept as text, "HH:mm:ss". It is parsed so that it can be written again in
        // the stamp's 12-hour form below.
        const QTime hora = QTime::fromString(d.valor(0, "Hora").toString(), "HH:mm:ss");

        APLwDocumentos abierta;
        abierta.resize(w->size());
        abierta.show();
        QVERIFY(QTest::qWaitForWindowExposed(&abierta));
        // Opens the entry by the number read from the store, so everything on this page comes from
        // the tables and nothing from the first window.
        abierta.proFormDatos_Mostrar("Ana Pérez", "77", "Consulta", "Consulta",
                                     d.valor(0, "NoDocumento").toInt());
        documents::PaginaCampos *g = w->pagina(1);
        documents::PaginaCampos *a = abierta.pagina(1);
        QVERIFY(g && a);
        // The date stamp holds the time the store wrote, on both roads.
        const auto sello = [](documents::PaginaCampos *p) {
            // View 0 is the stamp; the views of the fields begin at 1.
            return p->control<QPlainTextEdit>(arreglo::VIEW, 0)->toPlainText();
        };
        // Checked against the stored time first. Comparing the two stamps alone would also pass if
        // both showed the same wrong time.
        QVERIFY2(sello(a).endsWith(hora.toString("h:mm:ss AP")), qPrintable(sello(a)));
        QCOMPARE(sello(g), sello(a));
        QCOMPARE(::control<QLabel>(*w, "PanelResumen_LBL", 1)->text(),
                 ::control<QLabel>(abierta, "PanelResumen_LBL", 1)->text());
        const QImage trasGuardar = g->grab().toImage();
        const QImage trasAbrir = a->grab().toImage();
        // Sizes are compared first, so that a layout difference is told apart from a difference in
        // what is drawn.
        QCOMPARE(trasGuardar.size(), trasAbrir.size());
        QVERIFY2(trasGuardar == trasAbrir, "la página guardada no es la página abierta");
    }

    // The red marks of a refused store, and the focus, end with the editing:
    // once stored, the line drawn under every title has the normal colour
    // and none of the red. Here no marked field gets the focus again: the
    // text is typed into the box that kept it through the refusal, the list
    // value is picked from its pop-up with the mouse and the stepped number
    // typed under its least value is raised with its button; Ctrl+G stores.
    void marcasTerminanAlGuardar()
    {
        // One field of each way of answering: typed, picked from a list and stepped. All are
        // required; the first two start empty, so they are refused, and the number will be refused
        // for its value.
        QVERIFY(campo("motivo", "TXTCT", "¶", true));
        QVERIFY(campo("nota", "LSTDO", "¶Uno;Dos", true));
        QVERIFY(campo("peso", "NUMIN", "¶INC:1;MIN:1;MAX:10", true, "Byte"));
        auto w = abrir();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto *peso = elemento<QLineEdit>(*w, arreglo::NUM, 3);
        QTest::mouseClick(peso, Qt::LeftButton, {}, peso->rect().center());
        // Selects what the box holds, so the "0" replaces it instead of being added to it. 0 is
        // under the least value of 1.
        QTest::keyClick(peso, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(peso, "0");
        auto *motivo = elemento<QLineEdit>(*w, arreglo::TXT, 1);
        // Leaves the focus in the text box, so the refused save happens with it there and the
        // later typing needs no new click.
        QTest::mouseClick(motivo, Qt::LeftButton, {}, motivo->rect().center());
        QTRY_VERIFY(motivo->hasFocus());
        QTest::keyClick(motivo, Qt::Key_G, Qt::ControlModifier);
        // Still 1: the save was refused and the entry can go on being edited.
        QCOMPARE(w->estado().ZUVDOCvFormDatosProceso, 1);
        for (int i = 1; i <= 3; ++i)
            QVERIFY2(marcado(*w, i), qPrintable(QString::number(i)));

        // Typed without clicking first; it reaches the entry only because the box kept the focus
        // through the refusal.
        QTest::keyClicks(motivo, "Cefalea");
        auto *boton = elemento<QWidget>(*w, arreglo::LSTbtn, 2);
        QTest::mouseClick(boton, Qt::LeftButton, {}, boton->rect().center());
        auto *lista = ::control<QListWidget>(*w, "DocumentoLST_ListaLST");
        // The pop-up may take a moment to appear, so the check is repeated until it does or time
        // runs out.
        QTRY_VERIFY(lista->isVisible());
        const QList<QListWidgetItem *> dos = lista->findItems("Dos", Qt::MatchExactly);
        QCOMPARE(dos.size(), 1);
        const QRect fila = lista->visualItemRect(dos.first());
        // The click goes to the viewport because the rectangle of a list item is given in the
        // viewport's coordinates.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, fila.center());
        QTRY_COMPARE(elemento<QLineEdit>(*w, arreglo::LST, 2)->text(), QString("Dos"));
        auto *subir = elemento<QWidget>(*w, arreglo::NUMup, 3);
        // One step of INC:1 takes the 0 to 1, which is exactly the minimum, so the field becomes
        // valid without being typed in again.
        QTest::mouseClick(subir, Qt::LeftButton, {}, subir->rect().center());
        QCOMPARE(peso->text(), QString("1"));
        // Picking from the list and stepping may have moved the focus, so the shortcut is sent to
        // wherever it is now.
        QWidget *foco = QApplication::focusWidget();
        QVERIFY(foco);
        QTest::keyClick(foco, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(w->estado().ZUVDOCvFormDatosProceso, 2);
        const QColor rojo = ui::vbColor(kColorMarcoNovedad);
        const QColor normal = ui::vbColor(14737632);
        for (int i = 1; i <= 3; ++i) {
            QFrame *linea = elemento<QFrame>(*w, arreglo::MCO, i);
            QVERIFY(linea && linea->isVisibleTo(w.get()));
            // Looks at the drawn line and not at its palette, as marcado() does: what matters here
            // is the colour a person sees.
            const QImage dibujo = linea->grab().toImage();
            int rojos = 0, normales = 0;
            for (int y = 0; y < dibujo.height(); ++y)
                for (int x = 0; x < dibujo.width(); ++x) {
                    const QColor c = dibujo.pixelColor(x, y);
                    // A comparison adds 1 when true and 0 when false, so these two lines count the
                    // pixels of each colour.
                    rojos += c == rojo;
                    normales += c == normal;
                }
            // Both halves are needed: no red alone would also hold for a line that was not drawn
            // at all, and some normal colour alone would allow a line still partly red.
            QVERIFY2(rojos == 0 && normales > 0,
                     qPrintable(QString("línea %1: %2 puntos rojos, %3 del color normal")
                                    .arg(i)
                                    .arg(rojos)
                                    .arg(normales)));
        }
    }

    void valoresGuardados()
    {
        QVERIFY(campo("motivo", "TXTCT"));
        QVERIFY(campo("nota", "TXTCT"));
        // 70 is the starting value and is never typed, so this also shows that an untouched number
        // is stored.
        QVERIFY(campo("peso", "NUMER", "70¶", false, "Entero"));
        QVERIFY(campo("fuma", "OSINO", "SI¶"));
        // HOY is worked out as the session's day, the 11th, not as the clock's day, the 9th; the
        // stored row is checked for that.
        QVERIFY(campo("fecha", "FECHA", "¶HOY"));
        // Worked out from the starting weight: 70 / 2 gives the "35" expected below.
        QVERIFY(campo("imc", "CPOCA", "¶[peso]/2"));
        QVERIFY(campo("resumen", "TXTAM"));
        auto w = abrir();
        // The quote would end an SQL text if the value were joined into the statement, so it must
        // come back unchanged.
        elemento<QLineEdit>(*w, arreglo::TXT, 1)->setText("O'Brien");
        // Blanks in an optional text are stored as they are. Only an empty text becomes null, as
        // "resumen" shows.
        elemento<QLineEdit>(*w, arreglo::TXT, 2)->setText("   ");
        ::control<QLineEdit>(*w, "ItemListTXT", 1)->setText(" dolor TORÁCICO");
        QVERIFY(::control<documents::PanelPrescripciones>(*w, "PanelPrescripciones")
                    ->agregar("Receta", "Ibuprofeno 400 mg") > 0);
        QStringList avance;
        // Connected before the save, because the steps are announced while it runs and could not
        // be collected afterwards.
        connect(w.get(), &APLwDocumentos::avanceGuardar, this,
                [&avance](const QString &c) { avance << c; });

        QVERIFY(w->proFormDatos_Guardar());
        // The whole sequence in order: the check, the confirmation, the countdown from 5 to 1, and
        // OK only at the end.
        QCOMPARE(avance, (QStringList{"verificando...", "una última cosita...", "guardando en 5...",
                                      "guardando en 4...", "guardando en 3...", "guardando en 2...",
                                      "guardando en 1...", "OK"}));
        QCOMPARE(::control<ui::BotonPlano>(*w, "BotonGuardar")->text(), QString("OK"));
        QVERIFY(!::control<QTimer>(*w, "PanelResumenTiempo")->isActive());
        // 10 is what a successful store leaves here; the failure tests use the same number to
        // prove that no refresh was asked for.
        QCOMPARE(data::sesion().refrescoPendiente(), 10);
        QCOMPARE(data::sesion().dialogoAceptado(), false);
        // Recovery is told once that the entry was stored, and no recovery copy is asked for.
        QCOMPARE(recuperacion().llamadas, QStringList{"entradaGuardada"});
        QCOMPARE(m_clinica->plataforma()->dialogos, QStringList{"APLwDocumentosGuardar"});

        const auto d = data::Bd::consultar(m_clinica->cadenaDatos(),
                                           "SELECT * FROM Documentos WHERE NoHistoria = ?", {"77"});
        QCOMPARE(d.filas.size(), 1);
        // The blank in front goes, the first letter is raised and the rest lowered, accented
        // letters included: " dolor TORÁCICO" becomes "Dolor torácico".
        QCOMPARE(d.valor(0, "Clasificacion").toString(), QString("Dolor torácico"));
        // The date is the session's, the 11th, and the time on the next line is the clock's,
        // 08:49:08; the two sources must not be mixed.
        QCOMPARE(d.valor(0, "Fecha").toDate(), QDate(2026, 12, 11));
        QCOMPARE(d.valor(0, "Hora").toString(), QString("08:49:08"));
        QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$")
                    .match(d.valor(0, "Hora").toString())
                    .hasMatch());
        QCOMPARE(d.valor(0, "RegistroUsuario").toString(), QString("Administrador"));
        // One row for each structure the entry holds, here just "Consulta".
        QCOMPARE(filas("DocumentosC"), 1);

        const auto c = data::Bd::consultar(m_clinica->cadenaDatos(),
                                           "SELECT * FROM Consulta WHERE NoHistoria = ?", {"77"});
        QCOMPARE(c.filas.size(), 1);
        QCOMPARE(c.valor(0, "motivo").toString(), QString("O'Brien"));
        // Three blanks come back as three blanks, neither trimmed nor turned into null.
        QCOMPARE(c.valor(0, "nota").toString(), QString("   "));
        QVERIFY(c.valor(0, "resumen").isNull());
        QCOMPARE(c.valor(0, "peso").toInt(), 70);
        QCOMPARE(c.valor(0, "fuma").toBool(), true);
        QCOMPARE(c.valor(0, "fecha").toDate(), QDate(2026, 12, 11));
        // The result of a calculated field is stored as text, so it is compared as "35" and not as
        // a number.
        QCOMPARE(c.valor(0, "imc").toString(), QString("35"));

        const auto p = data::Bd::consultar(
            m_clinica->cadenaDatos(), "SELECT * FROM DocumentosP WHERE NoHistoria = ?", {"77"});
        QCOMPARE(p.filas.size(), 1);
        QCOMPARE(p.valor(0, "Prescripcion").toString(), QString("Ibuprofeno 400 mg"));
    }

    void clasificacion_data()
    {
        QTest::addColumn<QString>("escrita");
        QTest::addColumn<QVariant>("guardada");
        QTest::newRow("con blanco delante") << " dolor TORÁCICO" << QVariant("Dolor torácico");
        // A classification of blanks alone is no classification: it is stored as null, the same as
        // an empty one.
        QTest::newRow("en blanco") << "   " << QVariant();
        QTest::newRow("vacía") << "" << QVariant();
    }

    void clasificacion()
    {
        QFETCH(QString, escrita);
        QFETCH(QVariant, guardada);
        const QVariant v = clasificacionGuardada(escrita);
        // Whether it is null is compared apart from the text, since a null QVariant and an empty
        // string both give "" from toString().
        QCOMPARE(v.isNull(), guardada.isNull());
        if (!guardada.isNull())
            QCOMPARE(v.toString(), guardada.toString());
    }

    void textoVacioEsNulo()
    {
        QVERIFY(campo("motivo", "TXTCT"));
        auto w = abrir();
        // The text box is left untouched, so its empty value has to reach the table as null and
        // not as an empty string.
        QVERIFY(w->proFormDatos_Guardar());
        const auto c = data::Bd::consultar(
            m_clinica->cadenaDatos(), "SELECT motivo FROM Consulta WHERE NoHistoria = ?", {"77"});
        QCOMPARE(c.filas.size(), 1);
        QVERIFY(c.valor(0, "motivo").isNull());
    }

    // Titles, separators and pictures write the key columns alone.
    void soloTitulos()
    {
        QVERIFY(campo("titulo", "TTULO"));
        QVERIFY(campo("separador", "TTSEP"));
        QVERIFY(campo("foto", "IMGEN"));
        auto w = abrir();
        QVERIFY(w->pagina(1));
        // None of the three kinds gives a column. Stated before the save, so that a failure shows
        // whether the columns or the insert were at fault.
        QVERIFY(columnasPagina(*w->pagina(1)).isEmpty());
        QVERIFY(w->proFormDatos_Guardar());
        // The structure still gets its row, with nothing but the keys, so the entry's tables stay
        // in step.
        QCOMPARE(filas("Consulta"), 1);
    }

    // Pictures are stored for every patient the form takes: the number goes
    // into their names through the file-name encoding.
    void imagenesGuardadas_data()
    {
        QTest::addColumn<QString>("noHistoria");
        QTest::addColumn<QString>("prefijo");
        QTest::newRow("numero") << "77"
                                << "77";
        // "[" and "]" are replaced by their character codes in hexadecimal, 5B and 5D, after a
        // percent sign, so H[1] becomes H%5B1%5D in the names of its pictures.
        QTest::newRow("corchetes") << "H[1]"
                                   << "H%5B1%5D";
    }
    void imagenesGuardadas()
    {
        QFETCH(QString, noHistoria);
        QFETCH(QString, prefijo);
        QVERIFY(campo("motivo", "TXTCT"));
        auto w = abrir(noHistoria);
        QVERIFY(::control<documents::PanelImagenes>(*w, "PanelImagenes")
                    ->proModulo_Imagen_AgregarMiniatura(imagenPrueba("a"), "Frente",
                                                        data::Lectura::Enlace::Seguir));
        QVERIFY(::control<documents::PanelImagenes>(*w, "PanelImagenes")
                    ->proModulo_Imagen_AgregarMiniatura(imagenPrueba("b"), "Perfil",
                                                        data::Lectura::Enlace::Seguir));
        QVERIFY(w->proFormDatos_Guardar());
        // Queried with the row's own number, since filas() counts only for "77". Sorting by file
        // name puts the pictures in the order they were added.
        const auto d = data::Bd::consultar(
            m_clinica->cadenaDatos(),
            "SELECT Nombre, Archivo FROM DocumentosD WHERE NoHistoria = ? ORDER BY Archivo",
            {noHistoria});
        // Number of the patient, entry 001, picture 01, and the clock as day, month, year and
        // time: the 9th at 08:49:08 gives 091226084908. The session's day, the 11th, has no part
        // in it.
        const QString uno = prefijo + "DOC001IMG01-091226084908.mvvdd";
        const QString dos = prefijo + "DOC001IMG02-091226084908.mvvdd";
        QCOMPARE(d.filas.size(), 2);
        QCOMPARE(d.valor(0, "Nombre").toString(), QString("Frente"));
        QCOMPARE(d.valor(0, "Archivo").toString(), uno);
        QCOMPARE(d.valor(1, "Archivo").toString(), dos);
        // The archive must hold these two files and nothing else, so a stray copy under another
        // name would be noticed.
        QCOMPARE(archivosEn(data::sesion().ZUVGLvCarpetaArchivo), (QStringList{uno, dos}));
        // The file must still load as a picture, not merely exist under the right name.
        QVERIFY(!QImage(data::sesion().ZUVGLvCarpetaArchivo + uno).isNull());
        // No temporary file stays.
        QCOMPARE(
            QDir(m_clinica->programa() + "Quorvanta KX").entryList({"*.mvvddtmp"}, QDir::Files),
            QStringList{});
    }

    // The archive folder holds every picture the clinic ever kept: a store
    // names its pictures without reading the folder's listing, which took
    // seconds under the store lock once it held a few hundred thousand files.
    void guardarSinListarElArchivo()
    {
        const QString archivo = data::sesion().ZUVGLvCarpetaArchivo;
        const QString temporales = m_clinica->programa() + "Quorvanta KX/";
        EntradaClinica e = entradaSimple();
        e.imagenes = QStringList{"Frente", "Perfil"};
        // Written in place: the program's own writer goes through a temporary
        // file of the folder, which opens the folder itself.
        const GuardadoEntrada::EscritorImagen escritor = [](int, const QString &temporal,
                                                            const QString &final, QString *) {
            // Does what the store expects of a writer, leaving both the temporary and the final
            // file, and answers false if either cannot be written.
            for (const QString &ruta : {temporal, final}) {
                QFile f(ruta);
                if (!f.open(QIODevice::WriteOnly) || f.write("jpeg") != 4)
                    return false;
            }
            return true;
        };
        // Non-blocking, so that the reading loop below ends when no events are left instead of
        // waiting for more.
        const int vigia = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(vigia >= 0);
        const auto cerrar = qScopeGuard([vigia] { close(vigia); });
        // Set before the store runs, or openings would be missed. A watch on a folder reports
        // openings of its files as well as of the folder itself, which is why the events are
        // sorted out below.
        QVERIFY(inotify_add_watch(vigia, QFile::encodeName(archivo).constData(), IN_OPEN) >= 0);
        GuardadoEntrada g(m_clinica->cadenaDatos(), m_clinica->programa(), archivo, escritor);
        const ResultadoGuardado r = g.guardar(e);
        QVERIFY2(r.ok, qPrintable(r.error.descripcion));
        // An opening of the folder itself comes with IN_ISDIR and no name.
        alignas(inotify_event) char eventos[8192];
        int aperturasDeCarpeta = 0;
        // One read may bring several events. It returns -1 once the queue is empty, which ends the
        // loop.
        for (ssize_t n; (n = read(vigia, eventos, sizeof eventos)) > 0;)
            for (ssize_t i = 0; i < n;) {
                const auto *ev = reinterpret_cast<const inotify_event *>(eventos + i);
                if ((ev->mask & IN_ISDIR) && ev->len == 0)
                    ++aperturasDeCarpeta;
                // Events vary in length: a fixed header followed by `len` bytes of name. Stepping
                // by the header alone would land inside a name.
                i += ssize_t(sizeof(inotify_event)) + ev->len;
            }
        QCOMPARE(aperturasDeCarpeta, 0);
        // Proves that the store did put its pictures in the watched folder, so a count of zero is
        // not just the result of nothing having happened.
        QCOMPARE(archivosEn(archivo), (QStringList{"77DOC001IMG01-091226084908.mvvdd",
                                                   "77DOC001IMG02-091226084908.mvvdd"}));
        // Nor does the store's list of pictures in progress stay.
        QCOMPARE(QDir(temporales).entryList(QDir::Files), QStringList{});
    }

    // The writer's marked temporary that a store killed as it put a file in
    // place left beside its working files goes with the next store, and so
    // does an old working picture of its own name; what only looks like
    // them (a copy of the user's, another program's "<name>.XXXXXX", a
    // link, a folder or a pipe with the mark) stays as it was.
    void temporalesDeGuardadoSeBarren()
    {
        const QString temporales = m_clinica->programa() + "Quorvanta KX/";
        QVERIFY(QDir().mkpath(temporales));
        const QString marca = QString::fromLatin1(data::kMarcaTemporal);
        // Names the road that must sweep an entry of the list. Entries that carry this set have to
        // be gone after the save; those without it have to stay.
        const QSet<QString> camino{"guardar"};
        QTemporaryDir afuera;
        // The first three entries are the store's own leftovers and carry `camino`. The others
        // differ from them in one thing each: a missing mark, an added ending, a line break, a
        // name without patient and picture numbers, or being a link, folder or pipe instead of a
        // file.
        const QVector<parecidos::Entrada> entradas = {
            {".77DOC001IMG01-010126080000.mvvddtmp" + marca + "AbCdEf", parecidos::Tipo::Archivo,
             camino},
            {".77DOC001IMG01-010126080000.mvvddlst" + marca + "QwErTy", parecidos::Tipo::Archivo,
             camino},
            {"77DOC001IMG02-010126080000.mvvddtmp", parecidos::Tipo::Archivo, camino, 3600},
            {"notas.txt.AbCdEf"},
            {"open.zuvkximgs"},
            {"77DOC001IMG01-010126080000.mvvddlst.bak"},
            // The program's names with a line break after them.
            {".77DOC001IMG01-010126080000.mvvddtmp" + marca + "AbCdEf\n"},
            {"77DOC001IMG02-010126080000.mvvddtmp\n", parecidos::Tipo::Archivo, {}, 3600},
            {"77DOC001IMG01-010126080000.mvvddlst\n", parecidos::Tipo::Archivo, {}, 3600},
            {"77DOC001IMG01-010126080000.mvvddtmp.AbCdEf"},
            {"77DOC001IMG01-010126080000.mvvddlst.QwErTy"},
            {"foto.mvvddtmp", parecidos::Tipo::Archivo, {}, 3600},
            {"notas.mvvddlst", parecidos::Tipo::Archivo, {}, 3600},
            {"77DOC001IMG03-010126080000.mvvddtmp", parecidos::Tipo::Enlace},
            {".77DOC001IMG01-010126080000.mvvdd" + marca + "Carpet", parecidos::Tipo::Carpeta},
            {".77DOC001IMG01-010126080000.mvvdd" + marca + "Tuberi", parecidos::Tipo::Tuberia},
            {".77DOC001IMG01-010126080000.mvvdd" + marca + "Enlace", parecidos::Tipo::Enlace},
        };
        for (const parecidos::Entrada &e : entradas)
            QVERIFY2(parecidos::crear(temporales, e, afuera.path() + "/"), qPrintable(e.nombre));
        // Taken before the save, so that what stays can be compared with how it was and not merely
        // be found present.
        const QMap<QString, QString> antes = parecidos::fotos(temporales, entradas);
        const GuardadoEntrada::EscritorImagen escritor = [](int, const QString &temporal,
                                                            const QString &final, QString *) {
            return data::escribirArchivo(temporal, "jpeg", false) &&
                   data::escribirArchivo(final, "jpeg", false);
        };
        EntradaClinica e = entradaSimple();
        e.imagenes = QStringList{"Frente"};
        GuardadoEntrada g(m_clinica->cadenaDatos(), m_clinica->programa(),
                          data::sesion().ZUVGLvCarpetaArchivo, escritor);
        const ResultadoGuardado r = g.guardar(e);
        QVERIFY2(r.ok, qPrintable(r.error.descripcion));
        // Collects every entry that did not end as expected, so one run reports them all instead
        // of stopping at the first.
        const QStringList fallas = parecidos::fallas(temporales, entradas, antes, "guardar");
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join('\n')));
        // init() empties the archive but not this folder, and the entries meant to stay would
        // otherwise be found by later tests that expect it empty.
        QVERIFY(QDir(temporales).removeRecursively());
    }

    // A list of pictures a killed store left, damaged: a line of ten million
    // characters, one of marks that turn text back to front, a picture name
    // too long to be a file's. The next store reads it through without
    // stopping on them: the picture it names that was never stored goes,
    // what it does not name stays, and the list goes too.
    void listaDanadaSeBarre()
    {
        const QString archivo = data::sesion().ZUVGLvCarpetaArchivo;
        const QString temporales = m_clinica->programa() + "Quorvanta KX/";
        QVERIFY(QDir().mkpath(temporales));
        QVERIFY(QDir().mkpath(archivo));
        const QString huerfana = "77DOC001IMG05-010126080000.mvvdd";
        const QString ajena = "77DOC001IMG06-010126080000.mvvdd";
        // Both pictures belong to patient 77 and have no row in the tables. The only difference is
        // that the list names the first and not the second, so the list has to decide which one
        // goes.
        for (const QString &nombre : {huerfana, ajena})
            QVERIFY(data::escribirArchivo(archivo + "/" + nombre, "jpeg", false));
        const QString lista = temporales + "77DOC001IMG01-010126080000.mvvddlst";
        // The good name comes last, so it is reached only by a reader that gets past the three
        // damaged lines.
        const QStringList lineas = {
            QString(10'000'000, QChar('A')), QString(1'000'000, QChar(0x202E)),
            QString(100'000, QChar('X')) + "DOC001IMG01-010126080000.mvvdd", huerfana};
        QVERIFY(data::escribirArchivo(lista, lineas.join('\n').toUtf8() + '\n', false));
        {
            // The block closes the file before the store looks at it.
            QFile f(lista);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Dated an hour back, as a list left behind by an earlier store and not one being
            // written at this moment.
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                  QFileDevice::FileModificationTime));
        }
        // The writer is empty because the entry brings no pictures; the sweep has to happen all
        // the same.
        GuardadoEntrada g(m_clinica->cadenaDatos(), m_clinica->programa(), archivo,
                          GuardadoEntrada::EscritorImagen());
        const ResultadoGuardado r = g.guardar(entradaSimple());
        QVERIFY2(r.ok, qPrintable(r.error.descripcion));
        QCOMPARE(filas("Documentos"), 1);
        QVERIFY(!QFile::exists(lista));
        // The picture named by the list is gone and the unnamed one remains, although neither has
        // a row.
        QCOMPARE(archivosEn(archivo), QStringList{ajena});
        QVERIFY(QDir(temporales).removeRecursively());
    }

    // ---- failures ----------------------------------------------------------

    // The list of pictures a store writes first, on a disk that is full (or
    // past a file-size limit): the store fails with the system's reason and
    // writes nothing.
    void listaDeImagenesConDiscoLleno()
    {
        const QString archivo = data::sesion().ZUVGLvCarpetaArchivo;
        const QString temporales = m_clinica->programa() + "Quorvanta KX/";
        EntradaClinica e = entradaSimple();
        e.imagenes = QStringList{"Frente", "Perfil"};
        // Counts how often the store asks for a picture. The writer reports success without
        // writing, so only this count shows whether a picture was begun.
        int escritas = 0;
        const GuardadoEntrada::EscritorImagen escritor = [&escritas](int, const QString &,
                                                                     const QString &, QString *) {
            ++escritas;
            return true;
        };
        // The store's own files are open already, as in a running program.
        data::Conexion abierta(m_clinica->cadenaDatos());
        // Runs a query so that the store's files are really opened before writing is limited;
        // making the connection alone may not do it.
        QVERIFY(abierta.consultar("SELECT COUNT(*) AS n FROM Documentos").ok);
        // The folder has to exist beforehand, so that the failure comes from writing the list and
        // not from a missing folder.
        QVERIFY(QDir().mkpath(temporales));
        GuardadoEntrada g(m_clinica->cadenaDatos(), m_clinica->programa(), archivo, escritor);
        // Declared outside the block so that the result outlives the full disk. The checks run
        // with the limit lifted, as the queries and the test's own output may need to write.
        ResultadoGuardado r;
        {
            DiscoLleno lleno;
            QVERIFY(lleno.activo());
            r = g.guardar(e);
        }
        QVERIFY(!r.ok);
        // Two parts are asked for: which step failed, and the system's own words for a file grown
        // past its limit (EFBIG).
        QVERIFY2(
            r.error.descripcion.startsWith("No se pudo anotar la lista de imágenes en curso") &&
                r.error.descripcion.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
            qPrintable(r.error.descripcion));
        // The list comes before any picture, so a store that cannot write the list must not have
        // asked for one.
        QCOMPARE(escritas, 0);
        QCOMPARE(filas("Documentos"), 0);
        QCOMPARE(QDir(temporales).entryList(QDir::Files), QStringList{});
        QCOMPARE(archivosEn(archivo), QStringList{});
    }

    void fallas_data()
    {
        QTest::addColumn<bool>("fallaDatos");
        QTest::newRow("la fila de datos de la estructura") << true;
        // The failure comes on the second picture, after the first is already in the archive, so a
        // file has to be taken back as well as rows.
        QTest::newRow("un archivo de imagen") << false;
    }

    void fallas()
    {
        QFETCH(bool, fallaDatos);
        QVERIFY(campo("motivo", "TXTCT"));
        // A field the data table does not have makes its insert fail.
        if (fallaDatos)
            QVERIFY(campo("inexistente", "TXTCT"));
        auto w = abrir();
        // The text and the prescription below are the patient's data; the log is searched for both
        // at the end and must hold neither.
        elemento<QLineEdit>(*w, arreglo::TXT, 1)->setText("secreto clínico");
        QVERIFY(::control<documents::PanelPrescripciones>(*w, "PanelPrescripciones")
                    ->agregar("Receta", "Reposo") > 0);
        QVERIFY(::control<documents::PanelImagenes>(*w, "PanelImagenes")
                    ->proModulo_Imagen_AgregarMiniatura(imagenPrueba("c"), "Frente",
                                                        data::Lectura::Enlace::Seguir));
        QVERIFY(::control<documents::PanelImagenes>(*w, "PanelImagenes")
                    ->proModulo_Imagen_AgregarMiniatura(imagenPrueba("d"), "Perfil",
                                                        data::Lectura::Enlace::Seguir));
        const QString archivo = data::sesion().ZUVGLvCarpetaArchivo;
        // The second picture's place is taken by a folder: it cannot be written,
        // after the first was.
        if (!fallaDatos)
            QVERIFY(QDir().mkpath(archivo + "77DOC001IMG02-091226084908.mvvdd"));

        QVERIFY(!w->proFormDatos_Guardar());
        // All five tables are checked, since the failure may come after rows were written to some
        // of them.
        for (const char *t :
             {"Documentos", "DocumentosC", "Consulta", "DocumentosP", "DocumentosD"})
            QCOMPARE(filas(t), 0);
        // Files only: the folder put in the second picture's way is not listed, so this shows that
        // the first picture, already written, was removed.
        QCOMPARE(archivosEn(archivo), QStringList{});
        QCOMPARE(
            QDir(m_clinica->programa() + "Quorvanta KX").entryList({"*.mvvddtmp"}, QDir::Files),
            QStringList{});
        QCOMPARE(m_clinica->plataforma()->textos().last(),
                 QString("LEA ÉSTO: ¡EL DOCUMENTO NO SE GUARDÓ!\n\nEl mensaje anterior indica que "
                         "ocurrió un error y que el documento no ha sido guardado. Lo guardaremos "
                         "localmente en este dispositivo, para que no pierda la información "
                         "ingresada y pueda recuperarlo después. Es necesario ANTES identificar y "
                         "solucionar la novedad. Para recuperar inicie sesión con su usuario "
                         "actual y diríjase al menú Ver/Documentos recuperados. "));
        QCOMPARE(m_clinica->plataforma()->mensajes.last().mensaje.icono,
                 ui::IconoMensaje::Informacion);
        // The entry is handed to recovery once, and the call that tells of a stored entry does not
        // come.
        QCOMPARE(recuperacion().llamadas, QStringList{"Recuperar_Guardar 0"});
        // The button's text and the running timer show that the window is back to editing, so the
        // person can correct the cause and save again.
        QCOMPARE(::control<ui::BotonPlano>(*w, "BotonGuardar")->text(), QString("Guardar"));
        QVERIFY(::control<QTimer>(*w, "PanelResumenTiempo")->isActive());
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        const QByteArray log = registro();
        QVERIFY(log.contains("|APLwDocumentos|proFormDatos_Guardar|Administrador|"));
        // With a failed insert the log holds the statement with its "?" in place of the values,
        // and with a failed picture the step that failed: enough to find the cause without the
        // patient's data.
        QVERIFY(log.contains(fallaDatos ? "?, ?, ?, ?" : "proModulo_Imagen_GuardarArchivo"));
        QVERIFY(!log.contains("secreto"));
        QVERIFY(!log.contains("Reposo"));
        // The other windows must not be told to refresh for an entry that was not stored.
        QVERIFY(data::sesion().refrescoPendiente() != 10);
    }

    // A failed store keeps the entry as a pending recovery file; when even
    // that cannot be written the user is told that leaving loses it.
    void fallaGuardaCopiaPendiente_data()
    {
        QTest::addColumn<bool>("escribible");
        QTest::newRow("carpeta escribible") << true;
        QTest::newRow("carpeta imposible") << false;
    }
    void fallaGuardaCopiaPendiente()
    {
        QFETCH(bool, escribible);
        QVERIFY(campo("motivo", "TXTCT"));
        QVERIFY(campo("inexistente", "TXTCT"));
        // Takes the fake off, because this test is about the real copy on disk.
        m_enLugarDeRecuperacion.reset();
        QTemporaryDir carpeta;
        // Puts the fake back however the test ends. A failed check returns early, and later tests
        // would otherwise run with the real recovery.
        const auto volver =
            qScopeGuard([this] { m_enLugarDeRecuperacion.emplace(&m_recuperacion); });
        // A folder that cannot be made: its parent is a file.
        QFile archivo(carpeta.filePath("archivo"));
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        archivo.close();
        // In the second case the path runs through a plain file: "archivo/sub/" cannot be created
        // while "archivo" is not a folder, whatever rights the user has.
        data::sesion().ZUVGLvCarpetaRecuperacion =
            escribible ? carpeta.path() + "/" : carpeta.filePath("archivo") + "/sub/";
        data::sesion().ZUVGLvSesionFecha = QDate(2026, 12, 11);
        auto w = abrir();
        // Fills the header again, now with the structure; 77 and Consulta are both looked for in
        // the name of the copy.
        w->proFormDatos_Encabezado(QString(), "77", "Consulta", QString());
        elemento<QLineEdit>(*w, arreglo::TXT, 1)->setText("Dolor");
        QVERIFY(!w->proFormDatos_Guardar());
        QCOMPARE(filas("Documentos"), 0);
        const QStringList textos = m_clinica->plataforma()->textos();
        // Searched anywhere in the list, since a second notice follows it when the copy cannot be
        // written either.
        QVERIFY(std::any_of(textos.begin(), textos.end(), [](const QString &t) {
            return t.startsWith("LEA ÉSTO: ¡EL DOCUMENTO NO SE GUARDÓ!");
        }));
        QStringList archivos = QDir(carpeta.path()).entryList(QDir::Files);
        // The file that stands in the way in the second case was made by the test and is not a
        // copy.
        archivos.removeAll("archivo");
        // The window's hold on its copies aside.
        archivos.removeIf(
            [](const QString &n) { return n.endsWith(data::Recuperacion::kBloqueo); });
        if (escribible) {
            QCOMPARE(archivos.size(), 1);
            QVERIFY(archivos[0].startsWith("20261211-77-Consulta-"));
            QVERIFY(archivos[0].endsWith(".zuvkxdr"));
            QFile f(carpeta.filePath(archivos[0]));
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The literal is split after \xB6 because "D" is also a hexadecimal digit: in one
            // piece the escape would read on as \xB6D. The byte B6 is "¶" in a single-byte
            // encoding, not in UTF-8.
            QVERIFY(f.readAll().contains("motivo\xB6"
                                         "Dolor\xB6\r\n"));
            QCOMPARE(data::sesion().ZUVGLvPendientesPacientes, QStringList{"77"});
            QVERIFY(textos.last() != QString(core::kNoSeGuardo));
            // With the copy on disk the entry no longer counts as having unsaved changes. In the
            // other case it still does, since leaving would lose it.
            QVERIFY(!w->estado().ZUVDOCvFormDatosCambios);
        } else {
            QVERIFY(archivos.isEmpty());
            // This must be the last message the person sees, after the general one that speaks of
            // a local copy.
            QCOMPARE(textos.last(), QString(core::kNoSeGuardo));
            QVERIFY(w->estado().ZUVDOCvFormDatosCambios);
            QVERIFY(registro().contains("|proGeneral_Recuperar_Guardar|"));
        }
        // The entry is still on screen either way.
        QCOMPARE(elemento<QLineEdit>(*w, arreglo::TXT, 1)->text(), QString("Dolor"));
    }

    // The entry's patient deleted, or given another number, by another
    // workstation while the entry is written: nothing is stored where nobody
    // could open it; the user is told why, and the entry stays on screen and
    // in a pending recovery copy.
    void pacienteAusenteAlGuardar_data()
    {
        QTest::addColumn<QString>("cambio");
        // Both statements take the old number as their one parameter. The second leaves the
        // patient in place under H99, so the entry's number is gone although the person is not.
        QTest::newRow("eliminado") << "DELETE FROM Pacientes WHERE NoHistoria = ?";
        QTest::newRow("otro número") << "UPDATE Pacientes SET NoHistoria = 'H99' WHERE "
                                        "NoHistoria = ?";
    }

    void pacienteAusenteAlGuardar()
    {
        QFETCH(QString, cambio);
        QVERIFY(campo("motivo", "TXTCT"));
        // A patient of its own, because the test deletes or renames it and init() would not bring
        // back one of the shared ones.
        QVERIFY(m_clinica->agregarPaciente("99", "Eva Borrada", "999"));
        // Deletes by identity number: by then the history number may be 99 or H99, or the row may
        // already be gone.
        const auto quitar = qScopeGuard([this] {
            m_clinica->ejecutar("DELETE FROM Pacientes WHERE NoIdentificacion = '999'");
        });
        m_enLugarDeRecuperacion.reset();
        const auto volver =
            qScopeGuard([this] { m_enLugarDeRecuperacion.emplace(&m_recuperacion); });
        QTemporaryDir carpeta;
        data::sesion().ZUVGLvCarpetaRecuperacion = carpeta.path() + "/";
        // Built by hand because abrir() would give the number 99 the name "Ana Pérez", and the
        // message below must name this patient.
        auto w = std::make_unique<APLwDocumentos>();
        w->proFormDatos_Encabezado("Eva Borrada", "99", "Consulta", QString());
        w->proModulo_Documento_Agregar("Consulta", "Consulta", true, 0);
        elemento<QLineEdit>(*w, arreglo::TXT, 1)->setText("Dolor");
        // The change comes after the window has been opened on the patient and before the save, so
        // only a check made while storing can notice it.
        QVERIFY(OtraEstacion(m_clinica->cadenaDatos()).cambiar(cambio, {"99"}));

        QVERIFY(!w->proFormDatos_Guardar());
        // Neither the old number nor the new one may have got the entry; the store does not follow
        // the patient to H99.
        for (const char *numero : {"99", "H99"})
            QVERIFY(data::Bd::consultar(m_clinica->cadenaDatos(),
                                        "SELECT * FROM Documentos WHERE NoHistoria = ?", {numero})
                        .vacio());
        const QStringList textos = m_clinica->plataforma()->textos();
        // The reason comes first and names the patient, then the general notice. The exact count
        // rules out any third message.
        QCOMPARE(textos.value(0), core::textoRegistroAusente("el paciente 'Eva Borrada'"));
        QVERIFY(textos.value(1).startsWith("LEA ÉSTO: ¡EL DOCUMENTO NO SE GUARDÓ!"));
        QCOMPARE(textos.size(), 2);
        // Logged, but no error window: nothing failed in the program.
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QVERIFY(registro().contains("|APLwDocumentos|proFormDatos_Guardar|"));
        // The pending copy; the window's lock on it may lie beside it.
        QStringList copias;
        // Asks for pending copies by their class, so a lock file in the same folder is not counted
        // as one.
        for (const QFileInfo &i :
             data::Recuperacion::archivos(carpeta.path(), data::Recuperacion::Clase::Pendiente))
            copias << i.fileName();
        QCOMPARE(copias.size(), 1);
        // Named with 99, the number the window was opened with, even though it no longer exists in
        // the tables.
        QVERIFY(copias[0].startsWith("20261211-99-Consulta-"));
        QFile f(carpeta.filePath(copias[0]));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("motivo\xB6"
                                     "Dolor\xB6\r\n"));
        QCOMPARE(elemento<QLineEdit>(*w, arreglo::TXT, 1)->text(), QString("Dolor"));
        QVERIFY(data::sesion().refrescoPendiente() != 10);
    }

    void nadaEscritoSinConfirmar_data()
    {
        QTest::addColumn<bool>("respaldo");
        QTest::addColumn<bool>("permiso");
        QTest::newRow("confirmación rechazada") << false << true;
        QTest::newRow("sesión de respaldo") << true << true;
        QTest::newRow("sin permiso de crear") << false << false;
    }

    void nadaEscritoSinConfirmar()
    {
        QFETCH(bool, respaldo);
        QFETCH(bool, permiso);
        QVERIFY(campo("motivo", "TXTCT"));
        // Applies to all three rows, but only the first gets as far as the confirmation; the
        // others are refused before it is shown.
        aceptar(false);
        data::sesion().ZUVGLvSesionModo = respaldo ? 1 : 0;
        data::sesion().ZUVGLvPermisoDocumentosClinicosCrear = permiso;
        auto w = abrir();
        QVERIFY(!w->proFormDatos_Guardar());
        QCOMPARE(filas("Documentos"), 0);
        QCOMPARE(filas("Consulta"), 0);
        QCOMPARE(::control<ui::BotonPlano>(*w, "BotonGuardar")->text(), QString("Guardar"));
        // A refused store leaves the timer as it was (off here); a declined
        // confirmation starts it again.
        QCOMPARE(::control<QTimer>(*w, "PanelResumenTiempo")->isActive(), !respaldo && permiso);
        // Refusing or declining is not a failure, so no recovery copy is made and nobody is told
        // that the entry was lost.
        QVERIFY(recuperacion().llamadas.isEmpty());
        // One confirmation in the first row only. A session on a backup, or one without the right
        // to create, must not ask a question whose answer could change nothing.
        QCOMPARE(m_clinica->plataforma()->dialogos.size(), respaldo || !permiso ? 0 : 1);
    }

    // A second store for the patient, on its own connection and thread, starts
    // while the first holds its transaction: it waits and takes the next number.
    void dosConexiones()
    {
        // Both stores write the same entry; only the number tells them apart.
        EntradaClinica e = entradaSimple();
        const QString cadena = m_clinica->cadenaDatos();
        const QString programa = m_clinica->programa();
        ResultadoGuardado segundo;
        std::unique_ptr<QThread> hilo;
        GuardadoEntrada primero(cadena, programa, QString(), {});
        primero.alPaso([&](int n) {
            // The step callback is called several times in a store. Acting on one step alone
            // starts just one second store, at a moment when the first has its transaction open.
            if (n != 3)
                return;
            hilo.reset(QThread::create([&] {
                // Built inside the thread, so that its connection is made and used there and is
                // not shared with the first store.
                GuardadoEntrada otro(cadena, programa, QString(), {});
                segundo = otro.guardar(e);
            }));
            // Started but not waited for here: the second store waits for the first one's
            // transaction, and the first cannot go on until this callback returns, so waiting
            // would block both.
            hilo->start();
        });
        const ResultadoGuardado r = primero.guardar(e);
        // Set only if step 3 was reached; without it the test could pass with one store after all.
        QVERIFY(hilo);
        // Must come before `segundo` is read, since the other thread writes it. The limit turns
        // two stores blocking each other into a failure instead of an endless wait.
        QVERIFY(hilo->wait(30000));
        QVERIFY2(r.ok, qPrintable(r.error.descripcion));
        QVERIFY2(segundo.ok, qPrintable(segundo.error.descripcion));
        // The first keeps 1 although the second began before it had finished; equal numbers would
        // mean that the second read the table too early.
        QCOMPARE(QList<int>({r.noDocumento, segundo.noDocumento}), (QList<int>{1, 2}));
        QCOMPARE(filas("Consulta"), 2);
    }

    // Stores killed at random moments leave pictures without rows and
    // temporary files; the next store sweeps them, and no entry is half-written.
    void muertesDuranteElGuardado()
    {
        const QString cadena = m_clinica->cadenaDatos();
        const QString programa = m_clinica->programa();
        const QString archivo = data::sesion().ZUVGLvCarpetaArchivo;
        const QString temporales = programa + "Quorvanta KX/";
        EntradaClinica e = entradaSimple();
        e.imagenes = QStringList{"Frente", "Perfil"};
        const QByteArray relleno(64 * 1024, 'x');
        // The child tells through a pipe when it starts a picture, so that half
        // of the kills can wait for that window; the others land at any moment.
        int aviso[2] = {-1, -1};
        // Writes the temporary, pauses, and copies it into place. The pause of 4 ms widens the
        // stretch in which a kill leaves a temporary without its picture.
        const GuardadoEntrada::EscritorImagen escritor = [&](int, const QString &temporal,
                                                             const QString &final, QString *) {
            // Gives the sign only while a pipe is open. The last store runs in the test itself
            // with the end set to -1 and writes no sign.
            if (aviso[1] >= 0 && write(aviso[1], "i", 1) < 0)
                return false;
            QFile t(temporal);
            if (!t.open(QIODevice::WriteOnly) || t.write(relleno) != relleno.size())
                return false;
            t.close();
            QThread::msleep(4);
            // QFile::copy does not overwrite: it fails if the picture is already there. A file
            // left under the same name by a killed store would therefore make this one fail.
            return QFile::copy(temporal, final);
        };
        // Another patient's picture without a row is not this store's to sweep.
        const QString ajeno = archivo + "88DOC001IMG01-010126080000.mvvdd";
        QFile f(ajeno);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();

        // A fixed seed gives the same waits on every run, though where in the store each kill
        // lands still depends on the machine.
        std::mt19937 azar(53);
        const int muertes = 100;
        int conRestos = 0;
        for (int i = 0; i < muertes; ++i) {
            // A new pipe for each round, so a sign left unread by one child cannot be taken for
            // the next one's.
            QCOMPARE(pipe(aviso), 0);
            const pid_t hijo = fork();
            QVERIFY(hijo >= 0);
            if (hijo == 0) {
                close(aviso[0]);
                // The child stores without end and never returns to the test's code, so the only
                // way out is the kill. Each turn makes a new store object, which begins as a fresh
                // program would.
                for (;;) {
                    GuardadoEntrada g(cadena, programa, archivo, escritor);
                    g.guardar(e);
                }
            }
            // The parent gives up the writing end, leaving it to the child, and sets the number to
            // -1 so that its own later store does not write to a closed descriptor.
            close(aviso[1]);
            aviso[1] = -1;
            // The child goes, whatever the check below makes of this round: one
            // left behind would keep the test's output open for ever.
            auto matar = qScopeGuard([hijo] {
                kill(hijo, SIGKILL);
                waitpid(hijo, nullptr, 0);
            });
            // Even rounds wait for the sign that a picture was begun and then 1 to 7 ms more; odd
            // rounds strike 0 to 40 ms after the fork, whatever the child is doing.
            if (i % 2 == 0) {
                // A child forked while another thread of this one held a lock
                // of the allocator never gets going: it is killed all the same,
                // as early as a kill can come.
                pollfd espera{aviso[0], POLLIN, 0};
                if (poll(&espera, 1, 20000) == 1)
                    QThread::usleep(1000 + azar() % 6000);
            } else {
                QThread::usleep(azar() % 40000);
            }
            // From here the kill is made in the open so that its result can be checked. The guard
            // must not act as well, since after waitpid() the number may belong to another
            // process.
            matar.dismiss();
            QCOMPARE(kill(hijo, SIGKILL), 0);
            int estado = 0;
            QCOMPARE(waitpid(hijo, &estado, 0), hijo);
            // The child ended by a signal and did not leave its loop by itself.
            QVERIFY(WIFSIGNALED(estado));
            // Closed in each round, or a hundred rounds would pile up open descriptors.
            close(aviso[0]);
            // Each child's store swept what the one before it left.
            if (!QDir(temporales).entryList({"*.mvvddtmp"}, QDir::Files).isEmpty())
                ++conRestos;
        }
        // Picture names that have a row, sorted so that they can be compared with the name order
        // of archivosEn().
        const auto nombrados = [&] {
            const auto d = data::Bd::consultar(
                cadena, "SELECT Archivo FROM DocumentosD WHERE NoHistoria = ?", {"77"});
            QStringList r;
            for (int i = 0; i < d.filas.size(); ++i)
                r << d.valor(i, "Archivo").toString();
            r.sort();
            return r;
        };
        qInfo() << "kills that left temporary files:" << conRestos;
        // At least one kill must have fallen between a temporary and its removal; otherwise the
        // sweep below would have had nothing to prove.
        QVERIFY(conRestos > 0);

        // Runs in the test's own process and to its end, so it is the store that has to clear what
        // the last killed child left.
        GuardadoEntrada siguiente(cadena, programa, archivo, escritor);
        const ResultadoGuardado r = siguiente.guardar(e);
        QVERIFY2(r.ok, qPrintable(r.error.descripcion));
        QCOMPARE(QDir(temporales).entryList({"*.mvvddtmp"}, QDir::Files), QStringList{});
        QStringList propios = archivosEn(archivo);
        // Exactly one removal shows that the other patient's picture survived all the sweeps; it
        // is then left out of the comparison.
        QVERIFY(propios.removeAll(QFileInfo(ajeno).fileName()) == 1);
        // Both directions at once: no picture without a row, and no row whose picture is missing.
        QCOMPARE(propios, nombrados());
        // Every stored entry is whole: its data row and its two pictures.
        QCOMPARE(filas("Consulta"), filas("Documentos"));
        // Two pictures to each entry. With the data rows counted above, an entry stored in part
        // would upset one of the two totals.
        QCOMPARE(int(nombrados().size()), 2 * filas("Documentos"));
    }
};

// Makes the main function, with a QApplication, which runs initTestCase() once and init() before
// each test and each data row. The include after it is needed because the class with Q_OBJECT is
// declared in this source file and not in a header.
QTEST_MAIN(TstGuardarEntrada)
#include "tst_guardarentrada.moc"
