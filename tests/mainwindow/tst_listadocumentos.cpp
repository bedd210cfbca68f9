/*
 * Tests the list of clinical documents, from the query to the toolbar that acts on it.
 * proBD_GETdocumentos puts the stored rows into the session's ZUVGLvDocumentosLista, and the list
 * widget fills its grid from there when it is reloaded. Fakes registered through core::Sustitucion
 * write down requests to open or print, and the tests compare those records. init empties the
 * document tables and the records before each test; sesionDe then sets user, rights and patient
 * H1, and has to run before a test's own session changes because it resets them.
 */
#include "core/Regional.h"
#include "data/Bd.h"
#include "data/Carpetas.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/DocumentosFalsos.h"
#include "mainwindow/APLwAPP.h"
#include "mainwindow/BarraDocumentos.h"
#include "mainwindow/BarraDocumentosMenus.h"
#include "mainwindow/BarraDocumentosServicios.h"
#include "mainwindow/ComponentesAPP.h"
#include "mainwindow/ListaDocumentos.h"
#include "mainwindow/ListaDocumentosConsulta.h"
#include "mainwindow/ListaDocumentosGrid.h"
#include "mainwindow/SolicitudesUdp.h"
#include "patients/Instalar.h"
#include "patients/ModuloPAC.h"
#include "printing/PanelVisor.h"
#include "ui/Rejilla.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QUdpSocket>
#include <QWheelEvent>

#include <optional>

using namespace mainwindow;

namespace
{

// The documents' windows, written down in place of the program's own.
DocumentosFalsos &suplente()
{
    // Built on first use and destroyed at program exit, after the test object whose Sustitucion
    // members were given its address.
    static DocumentosFalsos documentos;
    return documentos;
}

EditorFalso &editorFalso()
{
    // Tests keep references to its `editores` vector, so init clears that vector in place and this
    // object must stay the same one throughout.
    static EditorFalso editor;
    return editor;
}

// The main window's drop-down code and closing routine, as far as these
// components use them.
class DesplegablesPrueba : public mainwindow::Desplegables
{
public:
    // Code of the open drop-down, 0 for none. The tests here meet 5 for the template menu, 7 for
    // printing a document and 6 for printing the patient's card.
    int codigo = 0;
    // Not owned, and null unless a test sets it. Without it, closing only resets the code and
    // leaves the bar's menus as they are.
    BarraDocumentos *barra = nullptr;
    QWidget *plantillasLaterales = nullptr;
    int ZUVLCvVisibleMenuLista() const override { return codigo; }
    void fijarVisibleMenuLista(int c) override { codigo = c; }
    // The bar needs the code to know which menu to close, so the code goes back to 0 last.
    // Resetting it first would leave the menu on screen.
    void proAPP_proMenuListaCERRAR() override
    {
        if (barra)
            barra->cerrar(codigo);
        if (codigo == 4 && plantillasLaterales)
            plantillasLaterales->hide();
        codigo = 0;
    }
};

QStringList numeros(const QVector<QStringList> &lista)
{
    // Keeps the order of the list, which the sorting tests rely on. value() gives an empty string
    // for a row that is too short, where at() would stop the program.
    QStringList r;
    for (const QStringList &f : lista)
        r << f.value(ColDocNo);
    return r;
}

} // namespace

class TstListaDocumentos : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // Optional so that registration can wait for initTestCase; emplace builds each substitution
    // there, and it lasts as long as the test object.
    std::optional<core::Sustitucion<core::Documentos>> m_enLugarDeDocumentos;
    std::optional<core::Sustitucion<core::VisorDocumentos>> m_enLugarDelVisor;
    std::optional<core::Sustitucion<core::EditorDocumentos>> m_enLugarDelEditor;

    // Runs one statement on the test database. The warning shows the error and the SQL with its
    // placeholders, which is enough to tell which of several inserts failed.
    bool ejecutar(const QString &sql, const QVariantList &valores = {})
    {
        const data::ResultadoBd r = data::Bd::ejecutar(m_clinica->cadenaDatos(), sql, valores);
        if (!r.ok)
            qWarning() << r.error.descripcion << sql;
        return r.ok;
    }

    // Registers an active structure. Its title heads the list text of entries stored without a
    // classification.
    bool estructura(const QString &documento, const QString &titulo)
    {
        return ejecutar("INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) "
                        "VALUES (?, ?, ?)",
                        {documento, titulo, true});
    }

    // Writes one entry and one DocumentosC row per structure, and the list later shows one row for
    // each of the latter. The classification is a QVariant so that a test can store NULL. It stops
    // at the first failure and leaves the rows already written, which the next init deletes.
    bool documento(const QString &h, int no, const QVariant &clasificacion, const QDate &fecha,
                   const QString &hora, const QString &autor,
                   const QStringList &estructuras = {"HC"})
    {
        if (!ejecutar("INSERT INTO Documentos (NoHistoria, NoDocumento, Clasificacion, Fecha, "
                      "Hora, RegistroUsuario) VALUES (?, ?, ?, ?, ?, ?)",
                      {h, no, clasificacion, fecha, hora, autor}))
            return false;
        for (const QString &e : estructuras) {
            if (!ejecutar("INSERT INTO DocumentosC (NoHistoria, NoDocumento, Documento) "
                          "VALUES (?, ?, ?)",
                          {h, no, e}))
                return false;
        }
        return true;
    }

    // Confidentiality belongs to the author, not to the document: setting it to 1 hides everything
    // that user wrote from ordinary colleagues, including entries stored earlier.
    bool confidencialidad(const QString &usuario, const QVariant &valor)
    {
        return ejecutar("UPDATE Usuarios SET KXpreferenciaDCConfidencialidad = ? WHERE Nombre = ?",
                        {valor, usuario});
    }

    // Starts a fresh session for this user with patient H1 open and the rights to see, create and
    // print documents. Tests withdraw single rights afterwards; doing so before this call would
    // have no effect.
    void sesionDe(const QString &usuario, bool exclusividad = false)
    {
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvUsuarioNombre = usuario;
        s.ZUVGLvPrefDCExclusividad = exclusividad;
        s.ZUVGLvPermisoDocumentosClinicosAcceso = true;
        s.ZUVGLvPermisoDocumentosClinicosCrear = true;
        s.ZUVGLvPermisoDocumentosClinicosImprimir = true;
        s.ZUVGLvPacienteNoHistoria = "H1";
        s.ZUVGLvPacienteNombre = "Paciente Uno";
    }

    // Two authors writing for patient H1: Ana keeps hers confidential.
    void historiaDeDosAutores()
    {
        // A QVERIFY that fails in here returns from this helper alone. The test is marked as
        // failed, but its caller still goes on to the query.
        QVERIFY(confidencialidad("Ana", 1));
        QVERIFY(documento("H1", 1, "Consulta Ana", QDate(2024, 3, 1), "08:00:00", "Ana"));
        QVERIFY(documento("H1", 2, "Consulta Beto", QDate(2024, 3, 2), "08:00:00", "Beto"));
        QVERIFY(documento("H1", 3, "Control Ana", QDate(2024, 3, 3), "08:00:00", "Ana"));
        // Same number as Ana's first entry but newer than all of H1's, so a query that ignored the
        // patient would put an extra "1" at the top.
        QVERIFY(documento("H2", 1, "Otro paciente", QDate(2024, 3, 4), "08:00:00", "Beto"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        m_enLugarDeDocumentos.emplace(&suplente());
        // The fake for the documents also supplies the viewer through its `visor` member, while
        // the editor is an object of its own.
        m_enLugarDelVisor.emplace(&suplente().visor);
        m_enLugarDelEditor.emplace(&editorFalso());
        // The users are created once for the whole run; init resets their confidentiality flags
        // instead of creating them again.
        for (const char *u : {"Ana", "Beto", "Carla"})
            QVERIFY(m_clinica->agregarUsuario(u, QString()));
    }

    void init()
    {
        // A table name cannot be bound as a value, so it goes into the SQL text. DocumentosC is
        // emptied before Documentos, so no structure row is left pointing at a deleted entry.
        for (const char *t : {"DocumentosC", "Documentos", "EstructuraDocumentos"})
            QVERIFY(ejecutar(QString("DELETE FROM %1").arg(t)));
        // Tests set these flags, one of them to NULL, so they return to "shared" here; otherwise
        // the outcome would depend on the order of the tests.
        for (const char *u : {"Ana", "Beto", "Carla"})
            QVERIFY(confidencialidad(u, 0));
        QVERIFY(estructura("HC", "Historia clínica"));
        QVERIFY(estructura("EVO", "Evolución"));
        suplente().llamadas.clear();
        editorFalso().editores.clear();
        data::sesion().limpiarDocMostrado();
    }

    // H1 has entries 1 and 3 by Ana, confidential, and 2 by Beto, shared. Carla therefore sees 2,
    // Ana sees 3, 2, 1 with the newest first, and exclusivity cuts the list down to the user's own
    // entries.
    void visibilidad_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<bool>("exclusividad");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("otro usuario no ve los confidenciales")
            << "Carla" << false << QStringList{"2"};
        QTest::newRow("el autor ve los suyos y los compartidos")
            << "Ana" << false << QStringList{"3", "2", "1"};
        QTest::newRow("exclusividad: solo los propios") << "Beto" << true << QStringList{"2"};
        QTest::newRow("exclusividad con confidenciales propios")
            << "Ana" << true << QStringList{"3", "1"};
        QTest::newRow("exclusividad sin documentos propios") << "Carla" << true << QStringList{};
    }
    void visibilidad()
    {
        QFETCH(QString, usuario);
        QFETCH(bool, exclusividad);
        QFETCH(QStringList, esperados);
        historiaDeDosAutores();
        sesionDe(usuario, exclusividad);
        // The session is already set by now: the query takes the user and the exclusivity flag
        // from there, and only the patient as an argument.
        QVERIFY(ConsultaDocumentos::proBD_GETdocumentos("H1"));
        QCOMPARE(numeros(data::sesion().ZUVGLvDocumentosLista), esperados);
    }

    // Dora kept her documents confidential; her account is gone now, and with
    // it the flag. Beto's flag is NULL, which counts as shared.
    void autorBorradoSoloParaElAdministrador_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<bool>("exclusividad");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("otro usuario") << "Carla" << false << QStringList{"2"};
        QTest::newRow("administrador") << "Administrador" << false << QStringList{"2", "1"};
        // Exclusivity applies to the administrator as well: neither entry was written under that
        // name, so nothing is left.
        QTest::newRow("administrador con exclusividad") << "Administrador" << true << QStringList{};
    }
    void autorBorradoSoloParaElAdministrador()
    {
        QFETCH(QString, usuario);
        QFETCH(bool, exclusividad);
        QFETCH(QStringList, esperados);
        // Removes a Dora left behind if an earlier data row stopped before its last step, so that
        // the user can be added again.
        QVERIFY(ejecutar("DELETE FROM Usuarios WHERE Nombre = ?", {QString("Dora")}));
        QVERIFY(m_clinica->agregarUsuario("Dora", QString()));
        QVERIFY(confidencialidad("Dora", 1));
        QVERIFY(documento("H1", 1, "De Dora", QDate(2024, 1, 1), "08:00", "Dora"));
        QVERIFY(documento("H1", 2, "De Beto", QDate(2024, 1, 2), "08:00", "Beto"));
        // A QVariant built from a type alone is null, so the column receives NULL and not 0.
        QVERIFY(confidencialidad("Beto", QVariant(QMetaType(QMetaType::Int))));
        // The entry keeps "Dora" as its author, but no user row matches that name any more. The
        // query has to treat the missing flag differently from Beto's NULL: hidden from Carla,
        // visible to the administrator.
        QVERIFY(ejecutar("DELETE FROM Usuarios WHERE Nombre = ?", {QString("Dora")}));
        sesionDe(usuario, exclusividad);
        QVERIFY(ConsultaDocumentos::proBD_GETdocumentos("H1"));
        QCOMPARE(numeros(data::sesion().ZUVGLvDocumentosLista), esperados);
    }

    // The pane's counters and the side bar's button frame are controls of the
    // real main window, and the reset reaches them.
    void controlesDeLaVentana()
    {
        sesionDe("Beto");
        // proIniciar_Interfaz is not called, so the controls checked below have to exist from
        // construction alone.
        mainwindow::APLwAPP w;
        const char *contadores[] = {"ModuloDOC_ContenidoDocsLBL", "ModuloDOC_ContenidoPresLBL",
                                    "ModuloDOC_ContenidoImgsLBL"};
        for (const char *n : contadores) {
            auto *c = control<QLabel>(w, n);
            QVERIFY2(c, n);
            // The parent is checked as well as the name: a label placed outside the pane would be
            // found but would not move or hide with it.
            QCOMPARE(c->parentWidget(), control(w, "ModuloDOC"));
            // Any text other than "0" will do here; it makes the later check depend on the reset
            // really writing to the label.
            c->setText("7");
        }
        w.componentes()->listaDocumentos()->proModuloDOC_proDocLIMPIAR(false);
        for (const char *n : contadores)
            QCOMPARE(control<QLabel>(w, n)->text(), QString("0"));

        QWidget *botones = control(w, "ModuloDOCBarraL_BTNfrm");
        QVERIFY(botones);
        QCOMPARE(botones->parentWidget(), control(w, "ModuloDOCBarraL"));
        QCOMPARE(control(w, "ModuloDOCBarraL_BTNdocsImp")->parentWidget(), botones);
        QCOMPARE(control(w, "ModuloDOCBarraL_BTNdocsImgs")->parentWidget(), botones);

        // findChildren searches the whole tree below the component, so a second socket at any
        // depth would make the count fail.
        const auto sockets = w.componentes()->solicitudes()->findChildren<QUdpSocket *>();
        QCOMPARE(sockets.size(), 1);
        QCOMPARE(sockets.first()->objectName(), QString("MensajeriaWSK_GET"));
    }

    void ordenFechaYHora()
    {
        // Hora is text: 9:30 must come after 10:15 on the same day.
        QVERIFY(documento("H1", 1, "A", QDate(2024, 3, 12), "09:30:00", "Beto"));
        QVERIFY(documento("H1", 2, "B", QDate(2024, 3, 12), "10:15:00", "Beto"));
        QVERIFY(documento("H1", 3, "C", QDate(2024, 3, 11), "23:59:00", "Beto"));
        QVERIFY(documento("H1", 4, "D", QDate(2024, 3, 13), "07:00:00", "Beto"));
        // Stored with a regional suffix and no leading zero. As text, "9:45" would sort above
        // "2:05" and "10:15".
        QVERIFY(documento("H1", 5, "E", QDate(2024, 3, 12), "9:45:00 a. m.", "Beto"));
        QVERIFY(documento("H1", 6, "F", QDate(2024, 3, 12), "2:05:00 p. m.", "Beto"));
        sesionDe("Beto");
        QVERIFY(ConsultaDocumentos::proBD_GETdocumentos("H1"));
        // Newest first: 4 is from the 13th; on the 12th come 6 (14:05), 2 (10:15), 5 (9:45) and 1
        // (09:30); 3 is from the 11th and goes last in spite of its 23:59.
        QCOMPARE(numeros(data::sesion().ZUVGLvDocumentosLista),
                 (QStringList{"4", "6", "2", "5", "1", "3"}));
    }

    void filaDeLaLista()
    {
        QVERIFY(documento("H1", 7, "Control prenatal", QDate(2024, 3, 12), "09:30:00", "Beto",
                          {"HC", "EVO"}));
        // A null string as classification is stored as NULL, which makes the structure's title the
        // heading. The time has no seconds and has to be read all the same.
        QVERIFY(documento("H1", 8, QVariant(QMetaType(QMetaType::QString)), QDate(2024, 3, 11),
                          "14:05", "Beto"));
        sesionDe("Beto");
        QVERIFY(ConsultaDocumentos::proBD_GETdocumentos("H1"));
        const QVector<QStringList> &l = data::sesion().ZUVGLvDocumentosLista;
        QCOMPARE(l.size(), 3); // one row per document of an entry
        QCOMPARE(l.at(0).value(ColDocNo), QString("7"));
        QCOMPARE(l.at(1).value(ColDocNo), QString("7"));
        // Both rows belong to one entry and share its date and time, so their relative order is
        // not part of the check; sorting the names removes it.
        QStringList tablas = {l.at(0).value(ColDocTBL), l.at(1).value(ColDocTBL)};
        tablas.sort();
        QCOMPARE(tablas, (QStringList{"EVO", "HC"}));
        // The text column joins four lines with CRLF, the second of them empty. The filter
        // searches this text, so the wording of the date line decides what a user can type to find
        // an entry.
        const QStringList lineas = l.at(0).value(ColTexto).split("\r\n");
        QCOMPARE(lineas, (QStringList{"Control prenatal", "", "12/MAR/2024 - 09:30 AM", "Beto"}));
        // The date is also kept in a column of its own as day/month/year; this is the form handed
        // to the viewer when the row is chosen.
        QCOMPARE(l.at(0).value(ColFecha), QString("12/03/2024"));
        QCOMPARE(l.at(0).value(ColUsuario), QString("Beto"));
        // Without classification the structure's title heads the text.
        QCOMPARE(l.at(2).value(ColTexto),
                 QString("Historia clínica\r\n\r\n11/MAR/2024 - 02:05 PM\r\nBeto"));
        QCOMPARE(l.at(2).value(ColDocTTL), QString("Historia clínica"));
        QCOMPARE(l.at(2).value(ColDocTBL), QString("HC"));
    }

    // The painted row shows its four lines: the title, an empty line, the
    // date line and the author, each where the grid's font puts it and as
    // wide as its text, so entries can be told apart without opening them.
    void filaPintadaConSusCuatroLineas()
    {
        QVERIFY(documento("H1", 7, "Control prenatal", QDate(2024, 3, 12), "09:30:00", "Beto"));
        sesionDe("Beto");
        QVERIFY(ConsultaDocumentos::proBD_GETdocumentos("H1"));
        DesplegablesPrueba d;
        ListaDocumentos lista(&d);
        lista.proModuloDOC_proDocLIMPIAR(true);
        lista.show();
        // The grid has to be laid out and on screen before its rectangles and pixels mean
        // anything.
        QVERIFY(QTest::qWaitForWindowExposed(&lista));
        ui::Rejilla *grid = lista.grid();
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->rowHeight(0), 72);
        const QRect fila = grid->visualRect(grid->model()->index(0, ColTexto));
        // visualRect gives logical coordinates while the image is read by pixel, so the scan below
        // relies on a screen scale of 1.
        const QImage imagen = grid->viewport()->grab().toImage();
        // Sampled in the bottom right corner of the row, away from the text, so that the test does
        // not depend on the colours of the theme.
        const QColor fondo = imagen.pixelColor(fila.right() - 1, fila.bottom() - 1);
        const QFontMetrics fm(grid->font());
        // The text begins after a margin of 3 pixels, the row's image and a gap of 4. These
        // offsets mirror the way the row is painted and have to change together with it.
        const int izquierda = fila.left() + 3 + grid->imagenes().tamano().width() + 4;
        // The columns of line `k` that hold ink: their first and last.
        const auto tinta = [&](int k) {
            const int arriba = fila.top() + 2 + k * fm.height();
            int primera = -1, ultima = -1;
            for (int x = izquierda; x < fila.right() - 3; ++x)
                for (int y = arriba; y < arriba + fm.height(); ++y) {
                    const QColor c = imagen.pixelColor(x, y);
                    // The differences of the three channels are added up. A faint edge that
                    // differs by 20 in each gives 60 and is ignored; black on white gives 765 and
                    // counts as ink.
                    if (qAbs(c.red() - fondo.red()) + qAbs(c.green() - fondo.green()) +
                            qAbs(c.blue() - fondo.blue()) >
                        96) {
                        // The columns are scanned from left to right, so the first hit sets
                        // `primera` and the latest one sets `ultima`. One inked pixel settles a
                        // column, hence the break.
                        if (primera < 0)
                            primera = x;
                        ultima = x;
                        break;
                    }
                }
            // Both ends count: ink from column 10 to column 59 is 50 wide. A line without ink
            // gives 0.
            return primera < 0 ? 0 : ultima - primera + 1;
        };
        const QStringList lineas{"Control prenatal", "", "12/MAR/2024 - 09:30 AM", "Beto"};
        for (int k = 0; k < lineas.size(); ++k) {
            const int ancho = fm.horizontalAdvance(lineas.at(k));
            const int pintado = tinta(k);
            // For a text 100 pixels wide, 80 to 102 pass: glyphs may leave blank margins at the
            // ends, and smoothing may spill over a little. Elided or clipped text falls below the
            // range. The empty line has width 0, so more than 2 pixels of ink there means that a
            // neighbouring line strayed into it.
            QVERIFY2(
                pintado >= ancho * 8 / 10 && pintado <= ancho + 2,
                qPrintable(QString("línea %1 «%2»: %3 píxeles de tinta a lo ancho, el texto %4")
                               .arg(k + 1)
                               .arg(lineas.at(k))
                               .arg(pintado)
                               .arg(ancho)));
        }
    }

    // Pairs of stored text and displayed time. The hour 12 is the delicate one: 12:00 is PM, 00:15
    // becomes 12:15 AM, and "12:10 a. m." must not turn into noon. Unreadable or impossible times
    // show nothing instead of a wrong hour.
    void hora_data()
    {
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<QString>("mostrada");
        QTest::newRow("24 horas") << "09:30:00"
                                  << "09:30 AM";
        QTest::newRow("sin segundos") << "9:30"
                                      << "09:30 AM";
        QTest::newRow("tarde") << "14:05:59"
                               << "02:05 PM";
        QTest::newRow("mediodia") << "12:00:00"
                                  << "12:00 PM";
        QTest::newRow("medianoche") << "00:15:00"
                                    << "12:15 AM";
        QTest::newRow("a. m. regional") << "12:10:00 a. m."
                                        << "12:10 AM";
        QTest::newRow("p.m.") << "7:45:00 p.m."
                              << "07:45 PM";
        QTest::newRow("PM") << "11:00 PM"
                            << "11:00 PM";
        QTest::newRow("ilegible") << "mañana"
                                  << "";
        QTest::newRow("fuera de rango") << "25:00"
                                        << "";
    }
    void hora()
    {
        QFETCH(QString, guardada);
        QFETCH(QString, mostrada);
        // Checks reading and formatting together, so whatever leerHora returns for unreadable text
        // also has to format as an empty string.
        QCOMPARE(core::Format(ConsultaDocumentos::leerHora(guardada),
                              QString::fromLatin1(core::Regional::horaMedia)),
                 mostrada);
    }

    void consultaFallidaVaciaLaLista()
    {
        sesionDe("Beto");
        // Plays the part of a list left over from another patient. If a failed query kept it,
        // those documents would appear under H1.
        data::sesion().ZUVGLvDocumentosLista = {{"de otro paciente", "1", "HC", "X", "", "Ana"}};
        const int mostradosAntes = m_clinica->erroresMostrados().size();
        // Renaming the table makes the query fail while the connection itself keeps working.
        QVERIFY(ejecutar("ALTER TABLE DocumentosC RENAME TO DocumentosC_fuera"));
        const bool ok = ConsultaDocumentos::proBD_GETdocumentos("H1");
        // The name is restored before the result is checked: a QVERIFY that fails leaves the
        // function, and later tests would then find no table.
        QVERIFY(ejecutar("ALTER TABLE DocumentosC_fuera RENAME TO DocumentosC"));
        QVERIFY(!ok);
        // Exactly one message is expected; the count is relative because the clinic collects
        // errors over the whole run.
        QCOMPARE(m_clinica->erroresMostrados().size(), mostradosAntes + 1);
        QVERIFY(data::sesion().ZUVGLvDocumentosLista.isEmpty());
        QFile log(data::Carpetas::programa() + "SE.log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        // trimmed() drops the final line break; without it the last piece of the split would be
        // empty.
        const QString ultima = QString::fromLatin1(log.readAll()).trimmed().split("\r\n").last();
        QVERIFY(ultima.contains("|APLmAPP_proAPP|proBD_GETdocumentos|Beto|"));
        QVERIFY(!ultima.contains("H1")); // bound values stay out of the log
    }

    void sinDerechoDeAccesoNoConsulta()
    {
        QVERIFY(documento("H1", 1, "A", QDate(2024, 3, 12), "09:30", "Beto"));
        sesionDe("Beto");
        data::sesion().ZUVGLvPermisoDocumentosClinicosAcceso = false;
        // Row 9 exists only in the session and row 1 only in the database, so the comparison tells
        // apart a list left alone (9), reloaded (1) and emptied (nothing). Unlike a failed query,
        // a missing right leaves the list untouched.
        data::sesion().ZUVGLvDocumentosLista = {{"anterior", "9", "HC", "X", "", "Ana"}};
        ConsultaDocumentos::proBD_GETdocumentos("H1");
        QCOMPARE(numeros(data::sesion().ZUVGLvDocumentosLista), QStringList{"9"});
    }

    // The expected values are positions in the list, not document numbers. Case is ignored and
    // accents are not, so "evolucion" misses "Evolución" while "EVOLUCIÓN" finds it. A filter made
    // of blanks counts as no filter.
    void filtrar_data()
    {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QVector<int>>("filas");
        QTest::newRow("vacio") << "" << QVector<int>{0, 1, 2};
        QTest::newRow("blancos") << "   " << QVector<int>{0, 1, 2};
        QTest::newRow("minusculas contra la fecha") << "mar/2024" << QVector<int>{0, 1};
        QTest::newRow("nombre en otra caja") << "BETO" << QVector<int>{1};
        QTest::newRow("acentos cuentan") << "evolucion" << QVector<int>{};
        QTest::newRow("con acento") << "EVOLUCIÓN" << QVector<int>{2};
        QTest::newRow("nada") << "xyz" << QVector<int>{};
    }
    void filtrar()
    {
        QFETCH(QString, filtro);
        QFETCH(QVector<int>, filas);
        // The search text is the whole first column, line breaks included, so title, date and
        // author can all be matched.
        const QVector<QStringList> lista = {
            {"Consulta\r\n\r\n12/MAR/2024 - 09:30 AM\r\nAna", "3"},
            {"Control\r\n\r\n01/MAR/2024 - 10:00 AM\r\nbeto", "2"},
            {"Evolución\r\n\r\n05/FEB/2024 - 08:00 AM\r\nAna", "1"},
        };
        QCOMPARE(ConsultaDocumentos::filtrar(lista, filtro), filas);
    }

    void rejillaFiltroYLimpieza()
    {
        QVERIFY(documento("H1", 1, "Consulta", QDate(2024, 2, 5), "08:00", "Ana"));
        QVERIFY(documento("H1", 2, "Control", QDate(2024, 3, 1), "08:00", "Beto"));
        QVERIFY(documento("H1", 3, "Consulta", QDate(2024, 3, 12), "08:00", "Ana"));
        sesionDe("Beto");
        QVERIFY(ConsultaDocumentos::proBD_GETdocumentos("H1"));
        DesplegablesPrueba d;
        ListaDocumentos lista(&d);
        lista.proModuloDOC_proDocLIMPIAR(true);
        auto *estado = lista.findChild<QLabel *>("ModuloDOCBarraL_LBLEstado");
        auto *limpiar = lista.findChild<QToolButton *>("ModuloDOCBarraL_BuscadorBTN");
        QCOMPARE(estado->text(), QString("DOCUMENTOS"));
        // The list is never shown in this test, which would make isVisible() false for every
        // child. isHidden() still tells whether the frame itself was hidden.
        QVERIFY(!lista.findChild<QFrame *>("ModuloDOCBarraL_BuscadorFRM")->isHidden());
        QVERIFY(!lista.findChild<QFrame *>("ModuloDOCBarraL_LSTfrm")->isHidden());
        QVERIFY(lista.findChild<QPushButton *>("ModuloDOCBarraL_BTNdocsImp")->isEnabled());
        QVERIFY(lista.findChild<QPushButton *>("ModuloDOCBarraL_BTNdocsImgs")->isEnabled());

        // Reads the numbers back from the grid, not from the session, because the filter changes
        // what is shown and leaves the session's list complete.
        auto filas = [&] {
            QStringList r;
            for (int i = 0; i < lista.grid()->rowCount(); ++i)
                r << GridDocumentos::celda(lista.grid(), i, ColDocNo);
            return r;
        };
        QCOMPARE(filas(), (QStringList{"3", "2", "1"}));
        // setText emits textChanged but not textEdited, so the grid has to follow the former. The
        // surrounding blanks and the small c do not matter: entries 3 and 1 are "Consulta".
        lista.filtro()->setText("  consulta ");
        QCOMPARE(filas(), (QStringList{"3", "1"}));
        QVERIFY(!limpiar->isHidden());
        lista.filtro()->setText("mar/2024");
        QCOMPARE(filas(), (QStringList{"3", "2"}));
        // The button clears the field, and that change alone has to bring back the three rows and
        // hide the button again.
        limpiar->click();
        QCOMPARE(lista.filtro()->text(), QString());
        QVERIFY(limpiar->isHidden());
        QCOMPARE(filas(), (QStringList{"3", "2", "1"}));
        // Three line breaks make the four lines of the text, the empty one included.
        QCOMPARE(lista.grid()->item(0, ColTexto)->text().count('\n'), 3);
    }

    void sinDocumentosYSinDerechoDeImprimir()
    {
        sesionDe("Beto");
        QVERIFY(ConsultaDocumentos::proBD_GETdocumentos("H1"));
        DesplegablesPrueba d;
        ListaDocumentos lista(&d);
        // Loads the grid from the session without a new query, so here the empty result of the
        // query above is what the widget sees.
        lista.proModuloDOC_proListaCARGAR();
        QCOMPARE(lista.findChild<QLabel *>("ModuloDOCBarraL_LBLEstado")->text(),
                 QString("SIN DOCUMENTOS"));
        QVERIFY(lista.findChild<QFrame *>("ModuloDOCBarraL_BuscadorFRM")->isHidden());
        QVERIFY(!lista.findChild<QPushButton *>("ModuloDOCBarraL_BTNdocsImp")->isEnabled());

        QVERIFY(documento("H1", 1, "A", QDate(2024, 3, 12), "09:30", "Beto"));
        QVERIFY(ConsultaDocumentos::proBD_GETdocumentos("H1"));
        data::sesion().ZUVGLvPermisoDocumentosClinicosImprimir = false;
        // The rights are read again at each load, so a right that changes during the session takes
        // effect on the buttons only after this call. The images button does not depend on the
        // print right.
        lista.proModuloDOC_proListaCARGAR();
        QVERIFY(!lista.findChild<QPushButton *>("ModuloDOCBarraL_BTNdocsImp")->isEnabled());
        QVERIFY(lista.findChild<QPushButton *>("ModuloDOCBarraL_BTNdocsImgs")->isEnabled());
        // The action checks the right too.
        data::sesion().ZUVGLvVentanaModalCodigo = 0;
        // click() does nothing on a disabled button. Emitting the signal directly reaches the
        // action behind it and shows that it refuses by itself.
        QMetaObject::invokeMethod(lista.findChild<QPushButton *>("ModuloDOCBarraL_BTNdocsImp"),
                                  "clicked");
        QCOMPARE(data::sesion().ZUVGLvVentanaModalCodigo, 0);
        data::sesion().ZUVGLvPermisoDocumentosClinicosImprimir = true;
        // Reloading enables the button again; without it the click below would have no effect.
        lista.proModuloDOC_proListaCARGAR();
        lista.findChild<QPushButton *>("ModuloDOCBarraL_BTNdocsImp")->click();
        // The launcher was asked for the print-all window.
        QCOMPARE(data::sesion().ZUVGLvVentanaModalCodigo, 13);
    }

    void reiniciarPanel()
    {
        QVERIFY(documento("H1", 1, "A", QDate(2024, 3, 12), "09:30", "Beto"));
        sesionDe("Beto");
        QVERIFY(ConsultaDocumentos::proBD_GETdocumentos("H1"));
        DesplegablesPrueba d;
        MenuPlantillas plantillas(&d);
        MenuImprimir imprimir(&d);
        BarraDocumentos barra(&d, &plantillas, &imprimir);
        ListaDocumentos lista(&d);
        lista.establecerBarra(&barra);
        // The viewer's pane, whose title, counters, status and page frame the reset touches.
        printing::PanelVisor panel;
        QLabel &titulo = *panel.titulo();
        QLabel &docs = *panel.contador(0);
        QLabel &pres = *panel.contador(1);
        QLabel &imgs = *panel.contador(2);
        QLabel &estado = *panel.estado();
        QWidget &pagina = *panel.marco();
        lista.establecerPanel(&panel);
        // Everything the reset should undo is first given a different value, so the checks below
        // cannot pass on defaults.
        data::sesion().ZUVGLvDocMostradoNo = 4;
        data::sesion().ZUVGLvDocMostradoTitulo = "X";
        barra.boton(2)->setEnabled(true);
        barra.boton(3)->setEnabled(true);
        pagina.show();
        titulo.setText("CONSULTA");

        lista.proModuloDOC_proDocLIMPIAR(false);
        QCOMPARE(data::sesion().ZUVGLvDocMostradoNo, 0);
        QVERIFY(data::sesion().ZUVGLvDocMostradoTitulo.isEmpty());
        QCOMPARE(titulo.text(), QString("DOCUMENTOS"));
        // The three counters are joined into one string, so "000" means that each of them reads
        // "0".
        QCOMPARE(docs.text() + pres.text() + imgs.text(), QString("000"));
        QCOMPARE(estado.text(), QString("SELECCIONE UN DOCUMENTO"));
        QVERIFY(pagina.isHidden());
        QVERIFY(!barra.boton(1)->isEnabled()); // only a reload with a patient offers it
        QVERIFY(!barra.boton(2)->isEnabled());
        QVERIFY(!barra.boton(3)->isEnabled());
        // The grid is empty although the session's list still holds one entry: `false` clears the
        // pane without loading. The call with `true` below brings the row back with no query in
        // between.
        QCOMPARE(lista.grid()->rowCount(), 0);

        lista.proModuloDOC_proDocLIMPIAR(true);
        QVERIFY(barra.boton(1)->isEnabled());
        QCOMPARE(lista.grid()->rowCount(), 1);

        data::sesion().ZUVGLvPermisoDocumentosClinicosCrear = false;
        // The backup right does nothing while the session mode is 0, which is why the button stays
        // disabled at first and comes on once the mode is 1.
        data::sesion().ZUVGLvPermisoDocumentosClinicosCrearRespaldo = true;
        lista.proModuloDOC_proDocLIMPIAR(true);
        QVERIFY(!barra.boton(1)->isEnabled());
        data::sesion().ZUVGLvSesionModo = 1; // backup copy: the right held before
        lista.proModuloDOC_proDocLIMPIAR(true);
        QVERIFY(barra.boton(1)->isEnabled());
    }

    void filaElegidaYDobleClic()
    {
        QVERIFY(documento("H1", 5, "Consulta", QDate(2024, 3, 12), "09:30", "Beto"));
        sesionDe("Beto");
        QVERIFY(ConsultaDocumentos::proBD_GETdocumentos("H1"));
        // A reference to the fake's vector, so it shows the editors requested later without being
        // read again.
        const QVector<ParametrosEditor> &editores = editorFalso().editores;
        DesplegablesPrueba d;
        MenuPlantillas plantillas(&d);
        MenuImprimir imprimir(&d);
        BarraDocumentos barra(&d, &plantillas, &imprimir);
        // Needed for the closing check below: without the bar, the closing routine would reset the
        // code but leave the print menu open.
        d.barra = &barra;
        ListaDocumentos lista(&d);
        lista.establecerBarra(&barra);
        lista.proModuloDOC_proDocLIMPIAR(true);
        // Code and menu are set by hand to match what a click on the print button leaves behind.
        d.codigo = 7;
        imprimir.show();

        // Selecting the row is enough to open the document. The recorded call carries the patient,
        // structure, number, title, date and author of that row.
        lista.grid()->selectRow(0);
        QCOMPARE(suplente().llamadas,
                 QStringList{"abrir H1|HC|5|Historia clínica|12/03/2024|Beto|False"});
        QCOMPARE(d.codigo, 0); // the open drop-down was closed first
        QVERIFY(imprimir.isHidden());
        // What the viewer records of the document it shows.
        data::sesion().ZUVGLvDocMostradoNo = 5;
        data::sesion().ZUVGLvDocMostradoTabla = "HC";
        data::sesion().ZUVGLvDocMostradoTitulo = "Historia clínica";

        // Double-click presses "Abrir" only while it is enabled.
        Q_EMIT lista.grid()->cellDoubleClicked(0, 0);
        // The "Abrir" button has not been enabled yet, so the double-click is ignored even though
        // the session already names a document.
        QVERIFY(editores.isEmpty());
        barra.boton(2)->setEnabled(true);
        Q_EMIT lista.grid()->cellDoubleClicked(0, 0);
        QCOMPARE(editores.size(), 1);
        // Process 2 opens an existing document; the template menu uses 1 to create one. The other
        // fields come from the shown document and the session's patient.
        QCOMPARE(editores.at(0).inProceso, 2);
        QCOMPARE(editores.at(0).inMOSTRANDO_DocumentoNo, 5);
        QCOMPARE(editores.at(0).inDocumentoNombre, QString("HC"));
        QCOMPARE(editores.at(0).inPacienteNoKX, QString("H1"));
        QCOMPARE(editores.at(0).inPacienteNombre, QString("Paciente Uno"));
        QVERIFY(!editores.at(0).inRECUPERAR);
    }

    // The toolbar of the documents pane.

    void menuDePlantillas_data()
    {
        // The list is flat: title, structure and template, separated by ¶, for each item. The tag
        // keeps the last two joined by ¶, so "Historia clínica¶HC¶" gives "HC¶" with an empty
        // template. Fields that do not complete a triple are dropped: four fields make one item.
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<QStringList>("tags");
        QTest::newRow("vacia") << "" << QStringList{} << QStringList{};
        QTest::newRow("sin separador") << "Historia" << QStringList{} << QStringList{};
        QTest::newRow("una sin plantilla")
            << "Historia clínica¶HC¶" << QStringList{"Historia clínica"} << QStringList{"HC¶"};
        QTest::newRow("dos") << "Historia clínica¶HC¶Adulto¶Evolución¶EVO¶"
                             << QStringList{"Historia clínica", "Evolución"}
                             << QStringList{"HC¶Adulto", "EVO¶"};
        QTest::newRow("triple incompleto")
            << "Historia clínica¶HC¶Adulto¶Evolución" << QStringList{"Historia clínica"}
            << QStringList{"HC¶Adulto"};
    }
    void menuDePlantillas()
    {
        QFETCH(QString, lista);
        QFETCH(QStringList, titulos);
        QFETCH(QStringList, tags);
        sesionDe("Beto");
        data::sesion().ZUVGLvPlantillasMenu = lista;
        DesplegablesPrueba d;
        MenuPlantillas menu(&d);
        menu.proConstruir();
        QCOMPARE(menu.cantidad(), titulos.size());
        for (int i = 0; i < titulos.size(); ++i) {
            // Items are named by their position from 0, so the names also prove that the order of
            // the list is kept.
            auto *item = menu.findChild<QPushButton *>(QString("FormMenuDOCS_Item(%1)").arg(i));
            QVERIFY(item);
            QCOMPARE(item->text(), titulos.at(i));
            QCOMPARE(item->property("Tag").toString(), tags.at(i));
        }
        // Each item takes 36 pixels and the border 6, so two items make 78. An empty menu has
        // height 0 and not 6, which would show as a thin strip.
        QCOMPARE(menu.height(), titulos.isEmpty() ? 0 : titulos.size() * 36 + 6);
    }

    void menuLargoSeDesplaza()
    {
        // 60 templates no longer fit under the opener of a small window: the menu
        // takes what is left of the window and its items scroll.
        sesionDe("Beto");
        QStringList triples;
        for (int i = 0; i < 60; ++i)
            triples << QString("Plantilla %1").arg(i) << "HC" << QString();
        data::sesion().ZUVGLvPlantillasMenu = triples.join("¶");
        DesplegablesPrueba d;
        QWidget ventana;
        ventana.resize(400, 300);
        auto *abridor = new QPushButton("Agregar", &ventana);
        abridor->setGeometry(10, 40, 120, 30);
        MenuPlantillas menu(&d, &ventana);
        menu.proConstruir();
        QCOMPARE(menu.cantidad(), 60);
        QCOMPARE(menu.altoNatural(), 60 * 36 + 6);
        ventana.show();
        // Places the menu at the lower edge of the opener, 40 + 30 = 70, and limits its height to
        // the 230 pixels left in the window of 300. The natural height is 2166.
        ponerBajo(&menu, abridor);
        menu.show();
        QCOMPARE(menu.y(), 70);
        QCOMPARE(menu.height(), 300 - 70);
        QVERIFY(menu.geometry().bottom() < ventana.height());

        QScrollArea *area = menu.desplazable();
        QScrollBar *barra = area->verticalScrollBar();
        // The scroll range is only known once the layout has run, so the check waits for it.
        QTRY_VERIFY(barra->maximum() > 0);
        QCOMPARE(barra->value(), 0);
        QPushButton *ultimo = menu.item(59);
        const QRect vista = area->viewport()->rect();
        // Translates the item's rectangle into the coordinates of the viewport; contains() demands
        // that it be wholly visible, not just touched by the edge.
        auto seVe = [&] {
            const QRect r(ultimo->mapTo(area->viewport(), QPoint(0, 0)), ultimo->size());
            return vista.contains(r);
        };
        QVERIFY(!seVe());

        // One wheel notch towards the user moves one item down.
        const QPoint centro = vista.center();
        // An angle of -120 is one standard notch. The expected step of 36 equals the height of an
        // item, so the rows stay aligned while scrolling.
        QWheelEvent rueda(centro, area->viewport()->mapToGlobal(centro), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(area->viewport(), &rueda);
        QCOMPARE(barra->value(), 36);

        barra->setValue(barra->maximum());
        QVERIFY(seVe());

        // A short list keeps its own height in the same window.
        data::sesion().ZUVGLvPlantillasMenu = "A¶a¶¶B¶b¶¶C¶c¶";
        // Rebuilding the same menu must drop the 60 former items. Three items need 3 * 36 + 6 =
        // 114 pixels, which fits in the 230 available, so there is nothing left to scroll.
        menu.proConstruir();
        ponerBajo(&menu, abridor);
        QCOMPARE(menu.height(), 3 * 36 + 6);
        QTRY_COMPARE(area->verticalScrollBar()->maximum(), 0);
    }

    void itemDePlantillaCreaEntrada()
    {
        sesionDe("Beto");
        data::sesion().ZUVGLvPlantillasMenu = "Historia clínica¶HC¶Adulto¶Evolución¶EVO¶";
        const QVector<ParametrosEditor> &editores = editorFalso().editores;
        DesplegablesPrueba d;
        MenuPlantillas menu(&d);
        MenuImprimir imprimir(&d);
        BarraDocumentos barra(&d, &menu, &imprimir);
        d.barra = &barra;
        menu.proConstruir();
        // The button is normally enabled by a reload with a patient open; there is no list here,
        // and click() on a disabled button would do nothing.
        barra.boton(1)->setEnabled(true);
        barra.boton(1)->click();
        QCOMPARE(d.codigo, 5);
        QVERIFY(!menu.isHidden());
        // Item 1 goes first, so the first recorded editor is "Evolución". One click closes the
        // menu, resets the code and releases the bar's button.
        menu.item(1)->click();
        QCOMPARE(d.codigo, 0);
        QVERIFY(menu.isHidden());
        QVERIFY(!barra.abierto(1));
        // The menu is hidden by now, but click() works on a hidden button as long as it is
        // enabled.
        menu.item(0)->click();
        QCOMPARE(editores.size(), 2);
        QCOMPARE(editores.at(0).inProceso, 1);
        QCOMPARE(editores.at(0).inDocumentoTitulo, QString("Evolución"));
        QCOMPARE(editores.at(0).inDocumentoNombre, QString("EVO"));
        QCOMPARE(editores.at(0).inCREANDO_DocumentoPlantilla, QString());
        QCOMPARE(editores.at(1).inDocumentoNombre, QString("HC"));
        QCOMPARE(editores.at(1).inCREANDO_DocumentoPlantilla, QString("Adulto"));
        QCOMPARE(editores.at(1).inPacienteNoKX, QString("H1"));
        // Number 0 marks an entry that does not exist yet, in contrast to the stored number passed
        // when opening one.
        QCOMPARE(editores.at(1).inMOSTRANDO_DocumentoNo, 0);

        // The right is checked inside the action as well.
        data::sesion().ZUVGLvPermisoDocumentosClinicosCrear = false;
        // Calls the action directly, past any state of the buttons; the count stays at 2 because
        // the missing right stops it.
        menu.proItemClick(0);
        QCOMPARE(editores.size(), 2);
    }

    void menusDeLaBarra()
    {
        sesionDe("Beto");
        data::sesion().ZUVGLvPlantillasMenu = "Historia clínica¶HC¶";
        DesplegablesPrueba d;
        MenuPlantillas menu(&d);
        MenuImprimir imprimir(&d);
        BarraDocumentos barra(&d, &menu, &imprimir);
        d.barra = &barra;
        menu.proConstruir();
        QCOMPARE(barra.boton(1)->text(), QString("Agregar nuevo documento  "));
        QCOMPARE(barra.boton(1)->property("colorFondo").toInt(), 16579836);

        // The same button opens and closes its menu. Code, menu, abierto() and the button's
        // colours have to change together, so all of them are checked after each click.
        barra.proBotonClick(3);
        QCOMPARE(d.codigo, 7);
        QVERIFY(!imprimir.isHidden());
        QVERIFY(barra.abierto(3));
        QCOMPARE(barra.boton(3)->property("colorFondo").toInt(), 7263660);
        QCOMPARE(barra.boton(3)->property("colorTexto").toInt(), 16777215);
        barra.proBotonClick(3);
        QCOMPARE(d.codigo, 0);
        QVERIFY(imprimir.isHidden());
        QVERIFY(!barra.abierto(3));
        QCOMPARE(barra.boton(3)->property("colorFondo").toInt(), 16777215);

        barra.proBotonClick(3);
        // Only one drop-down may be open, since a single code describes them all; opening the
        // second has to close the first through the main window's routine.
        barra.proBotonClick(1); // closes the print menu, opens the template menu
        QVERIFY(imprimir.isHidden());
        QVERIFY(!barra.abierto(3));
        QCOMPARE(d.codigo, 5);
        QVERIFY(!menu.isHidden());
        QVERIFY(barra.abierto(1));

        // Without the print right the menu does not open.
        d.proAPP_proMenuListaCERRAR();
        data::sesion().ZUVGLvPermisoDocumentosClinicosImprimir = false;
        barra.proBotonClick(3);
        QCOMPARE(d.codigo, 0);
        QVERIFY(imprimir.isHidden());
    }

    // Each expected text begins with two flags, preview and dialog: option 1 gives "1 0", option 2
    // "0 1" and option 3 "0 0". Code 7 prints the shown document and 6 the patient's card; with
    // another code nothing is printed.
    void opcionesDeImpresion_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<int>("opcion");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("documento en pantalla")
            << 7 << 1 << "imprimir 1 0 CONSULTA|H1|12/03/2024|Ana";
        QTest::newRow("documento con dialogo")
            << 7 << 2 << "imprimir 0 1 CONSULTA|H1|12/03/2024|Ana";
        QTest::newRow("documento impresora actual")
            << 7 << 3 << "imprimir 0 0 CONSULTA|H1|12/03/2024|Ana";
        QTest::newRow("ficha en pantalla") << 6 << 1 << "pac 1 0";
        QTest::newRow("ficha impresora actual") << 6 << 3 << "pac 0 0";
        QTest::newRow("otro codigo") << 3 << 1 << "";
    }
    void opcionesDeImpresion()
    {
        QFETCH(int, codigo);
        QFETCH(int, opcion);
        QFETCH(QString, esperado);
        sesionDe("Beto");
        data::sesion().ZUVGLvPermisoPacientesImprimir = true;
        data::Sesion &m = data::sesion();
        // The document to print is taken from these session fields, not from the grid, so no
        // stored row is needed.
        m.ZUVGLvDocMostradoNo = 3;
        m.ZUVGLvDocMostradoTitulo = "CONSULTA";
        m.ZUVGLvDocMostradoPacienteNoHistoria = "H1";
        m.ZUVGLvDocMostradoFecha = "12/03/2024";
        m.ZUVGLvDocMostradoUsuario = "Ana";
        // The program's patient module, with the card prints asked of it written down.
        struct PacientesImpresiones : patients::ModuloPAC {
            void proPAC_FormDatos_Imprimir(bool vistaPrevia, bool dialogo) override
            {
                // The flags are written as 1 or 0, in the same form as the calls recorded for
                // documents, so one column of expected texts serves both.
                impresiones << QString("pac %1 %2").arg(vistaPrevia).arg(dialogo);
            }
            QStringList impresiones;
        } pacientes;
        // Declared after the object it points to, so it is destroyed first and never refers to a
        // module that is already gone.
        const core::Sustitucion<core::ModuloPacientes> enLugarDelModulo(&pacientes);
        DesplegablesPrueba d;
        MenuImprimir menu(&d);
        QCOMPARE(menu.opcion(1)->text(), QString("Ver en pantalla"));
        QCOMPARE(menu.opcion(2)->text(), QString("Escoger impresora"));
        QCOMPARE(menu.opcion(3)->text(), QString("Imprimir en la impresora actual"));
        // The same menu serves both printing buttons, and the code tells it which of them opened
        // it. Setting it by hand replaces the opener.
        d.codigo = codigo;
        menu.show();
        menu.opcion(opcion)->click();
        // Both records are joined, so a request that went to the wrong module, or to both, is
        // noticed too.
        const QStringList pedidos = suplente().llamadas + pacientes.impresiones;
        // value(0) gives an empty string when nothing was requested, which is what the row with
        // another code expects.
        QCOMPARE(pedidos.value(0), esperado);
        QVERIFY(pedidos.size() <= 1);
        QCOMPARE(d.codigo, 0);
    }

    void abrirSinDocumentoOSinDerecho()
    {
        sesionDe("Beto");
        const QVector<ParametrosEditor> &lista = editorFalso().editores;
        // A function, not a stored number, so that each check counts the editors at that moment.
        const auto editores = [&lista] { return lista.size(); };
        DesplegablesPrueba d;
        MenuPlantillas menu(&d);
        MenuImprimir imprimir(&d);
        BarraDocumentos barra(&d, &menu, &imprimir);
        // Calls the bar directly, so the refusal has to come from the action itself and not from a
        // disabled button. After the reset the number of the shown document is 0, which means
        // none.
        barra.proBotonClick(2);
        QCOMPARE(editores(), 0); // nothing shown
        data::sesion().ZUVGLvDocMostradoNo = 2;
        // Now a document is shown but the right is missing: each of the two conditions is tested
        // with the other one fulfilled.
        data::sesion().ZUVGLvPermisoDocumentosClinicosAcceso = false;
        barra.proBotonClick(2);
        QCOMPARE(editores(), 0);
        data::sesion().ZUVGLvPermisoDocumentosClinicosAcceso = true;
        barra.proBotonClick(2);
        barra.proBotonClick(2); // each click opens one more window
        QCOMPARE(editores(), 2);
    }
};

// The test class is declared in this source file, so its moc output is included below, once the
// class is complete.
QTEST_MAIN(TstListaDocumentos)
#include "tst_listadocumentos.moc"
