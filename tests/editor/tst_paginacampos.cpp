/*
 * Checks how the record-entry window turns the stored rows of a structure into a page: titles,
 * boxes, buttons, tags, page height, lists, searches, calculated fields and the signature. Tests
 * write field rows with campo(), alter single columns with fijar() and then open a window with
 * abrir(), in that order, because the rows are read while the page is built. initTestCase() fills
 * the store once; init() empties the structure rows and resets session, clock, log and messages
 * before each run. The checks read control tags, texts and twip rectangles, the log file and the
 * recorded messages.
 */
#include "data/Bd.h"
#include "data/ConsultaUsuario.h"
#include "data/Sesion.h"
#include "documents/AplicarPlantilla.h"
#include "documents/GuardarEntrada.h"
#include "documents/PaginaCampos.h"
#include "documents/VerificarEntrada.h"
#include "editor/APLwDocumentos.h"
#include "engine/Informe.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/ConsultasEstructura.h"
#include "fixtures/Controles.h"
#include "structures/GuardarEstructura.h"
#include "structures/LectorPlantilla.h"
#include "structures/TipoCampo.h"
#include "structures/TiposCampo.h"
#include "ui/Colores.h"
#include "ui/Iconos.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QBuffer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <memory>

#include <sys/stat.h>

using namespace documents;
using editor::APLwDocumentos;

// The page of a document built from the fixture store, in the record-entry
// window, with the clock fixed at 11/12/2026 08:49:08.
class TstPaginaCampos : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // Holds the Plantillas folder and the image files the tests write. It lives as long as the
    // test object and init() does not empty it, so a file saved by one test is still there for the
    // next.
    QTemporaryDir m_raiz;
    // Orden of the last row campo() inserted. init() sets it back to 0 when it deletes the rows,
    // so the first field of a test has Orden 1 and, on a page of a single structure, this number
    // is also the index of the field's controls.
    int m_orden = 0;

    // A field row of structure "Historia": 1 cm from the left, `superior` cm
    // from the top, 5 cm wide, `alto` cm high, required, size "50".
    bool campo(const QString &nombre, const QString &objeto, const QVariant &datos = "ZUV5¶¶",
               double superior = 1, double alto = 1, const QString &documento = "Historia")
    {
        // The counter runs on across documents, while control indices follow a row's place on its
        // own page: in documentosDeLaEntrada the only row of "Control" gets Orden 2 and is still
        // TXT(1) there.
        ++m_orden;
        return m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
            "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, Activo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {documento, m_orden, nombre, "Título " + nombre, objeto, "1", QString::number(superior),
             "5", QString::number(alto), "", "50", datos, "1", true});
    }

    // A column name cannot be a bound parameter, so it is put into the statement text and callers
    // pass literals; the value is bound. The row is found by Campo alone, so two documents with
    // the same field name would both change. Call it before abrir(), since an open page does not
    // read the row again.
    bool fijar(const QString &nombre, const QString &columna, const QVariant &valor)
    {
        return m_clinica->ejecutar(
            QString("UPDATE EstructuraDocumentosD SET %1 = ? WHERE Campo = ?").arg(columna),
            {valor, nombre});
    }

    // A log that does not exist reads as empty. init() removes the file, so no file means that
    // nothing was logged in this run, and lineasRegistro() then gives 0.
    QByteArray registro() const
    {
        QFile f(m_clinica->programa() + "SE.log");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A window in create mode with the structure added and selected.
    static std::unique_ptr<APLwDocumentos> abrir(const QString &documento = "Historia")
    {
        // The header call comes before the document is added, so that the document joins an entry
        // already in create mode. The page it makes is number 1 for pagina(). The window reads the
        // store and the session as they are at this moment.
        auto w = std::make_unique<APLwDocumentos>();
        w->proFormDatos_Encabezado(QString(), QString(), QString(), QString()); // a new entry
        w->proModulo_Documento_Agregar(documento, "Historia clínica", true, 0);
        return w;
    }

    // Puts the common prefix before the array name, so "TXT" and 1 ask for element 1 of
    // DocumentoOBJ_TXT. A null page gives null, which lets a test fail on its own check instead of
    // crashing here.
    template <class T> static T *elemento(PaginaCampos *p, const char *arreglo, int i)
    {
        return p ? p->control<T>(QString("DocumentoOBJ_") + arreglo, i) : nullptr;
    }

    // Reads the tag as text, whatever type it holds. filasAntiguas relies on an element that was
    // not built giving an empty string, the same as an empty tag.
    static QString tag(PaginaCampos *p, const char *arreglo, int i)
    {
        return controles::tag(elemento<QWidget>(p, arreglo, i)).toString();
    }

    // `consulta` on the main store as the page runs it: a list field's list
    // text when the page is built, or a search's result for the typed
    // `valor` (null for a list).
    QString comoLaPagina(const QString &consulta, const QString &valor)
    {
        // Null and empty differ here: QString() asks for a list, while QString("") is a search for
        // nothing typed. Testing with isEmpty() would turn such a search into a list field.
        const bool busca = !valor.isNull();
        // The default part between the two ¶ marks stays empty and the query is the configuration,
        // ended by the selector of the main store. A failure returns a text in angle brackets, so
        // the caller's comparison fails and shows what went wrong.
        if (!campo("Campo", busca ? "BUSBD" : "LSTBD", "ZUV5¶¶" + consulta + ";ZUV Datos"))
            return "<sin campo>";
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        if (!p)
            return "<sin página>";
        // A list is already loaded into its box's tag when the page is built, so reading the tag
        // is enough. A search runs only now, with the configuration that the build left in the tag
        // of the search box.
        return busca ? p->listas().subDocumentoOBJ_LoadBBD_Buscar(tag(p, "BBD", 1), valor)
                     : tag(p, "LST", 1);
    }

private Q_SLOTS:
    // Qt Test calls this once, before the first test, and skips the tests if it fails. Later
    // expectations are written against exactly these rows: one more row in ListaPrueba would
    // change results such as the COUNT of 4, the SUM of 10 and the cross join of 16.
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(QDir(m_raiz.path()).mkdir("Plantillas"));
        // What the list and search fields read.
        QVERIFY(
            m_clinica->ejecutar("CREATE TABLE ListaPrueba (Orden INTEGER, Nombre VARCHAR(50))"));
        // The four names are chosen for what they break. Their lengths 1, 1, 7 and 16 drive the
        // grouping and window queries, O'Brien carries an apostrophe into quoted text, and the
        // last is the search marker in capitals, which must be treated as plain text.
        const QStringList nombres{"A", "B", "O'Brien", "<VALOR A BUSCAR>"};
        for (int i = 0; i < nombres.size(); ++i)
            QVERIFY(m_clinica->ejecutar("INSERT INTO ListaPrueba (Orden, Nombre) VALUES (?, ?)",
                                        {i + 1, nombres.at(i)}));
        // Gives the store a patient, number 77, for the two entries below, for the queries on
        // Pacientes, and for the check in listaDeAlmacen that a refused DELETE leaves the rows
        // alone.
        QVERIFY(m_clinica->agregarPaciente("77", "Ana Pérez", "123"));
        // A structure of the clinic, saved and filled as the program does
        // it, whose table and fields its queries name.
        structures::CampoRegistro cA;
        cA.Campo = "cA";
        cA.Titulo = "cA";
        cA.Objeto = "TXTCT";
        cA.Tamano = "50";
        cA.Activo = true;
        cA.MLateral = cA.MSuperior = cA.TAlto = 1;
        cA.TAncho = 5;
        // Copies type, size, width and side margin from cA and changes only the name and the top,
        // so the second field starts at 3 cm, below the 1 cm tall one that starts at 1 cm.
        structures::CampoRegistro peso = cA;
        peso.Campo = peso.Titulo = "PesoKg";
        peso.MSuperior = 3;
        // The namespace is spelled out because documents, opened by the using directive above, has
        // its own ResultadoGuardado, the one used for the entries below.
        const structures::ResultadoGuardado estructura = structures::guardarEstructura(
            m_clinica->cadenaDatos(), {"VIEJA", "Vieja", true}, {cA, peso}, true);
        QVERIFY2(estructura.ok,
                 qPrintable(estructura.rechazo.texto() + estructura.error.descripcion));
        // Saves two entries for the same patient, leaving the rows (uno, 60) and (dos, 61) in the
        // table of VIEJA. The queries over structures and the search for "uno" count on these
        // values.
        for (const auto &[valor, kg] :
             {qMakePair(QString("uno"), QString("60")), qMakePair(QString("dos"), QString("61"))}) {
            GuardadoEntrada guardado(m_clinica->cadenaDatos(), m_clinica->programa(),
                                     m_raiz.path() + "/", nullptr);
            EntradaClinica e;
            e.noHistoria = "77";
            e.paciente = "Ana Pérez";
            e.fecha = QDate(2026, 12, 11);
            e.hora = QTime(9, 0);
            e.autor = "Administrador";
            e.documentos = {{"VIEJA", {{"cA", valor}, {"PesoKg", kg}}}};
            const ResultadoGuardado r = guardado.guardar(e);
            QVERIFY2(r.ok, qPrintable(r.error.descripcion));
        }
    }

    // These helpers sit among the slots without being run as tests: Qt Test calls only private
    // slots that return void and take no arguments. A new helper here must keep a return value or
    // a parameter.
    int lineasRegistro() const { return registro().count('\n'); }

    // Counts straight from the store, outside the page, so that a test can compare the number
    // before and after a query that must not change anything.
    int pacientes() const
    {
        return data::Bd::consultar(m_clinica->cadenaDatos(), "SELECT NoHistoria FROM Pacientes")
            .filas.size();
    }

    // Runs before every test function and again before each of its data rows, so a row cannot see
    // fields, log lines, messages or session values left by the one before it. Tests can therefore
    // change the session without putting it back.
    void init()
    {
        // Only the rows describing fields go. The tables and entries made in initTestCase() stay,
        // which is why queries on VIEJA still work although its field rows have been deleted.
        QVERIFY(m_clinica->ejecutar("DELETE FROM EstructuraDocumentosD"));
        QFile::remove(m_clinica->programa() + "SE.log");
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        // The page gets its stores from the session and not from the fixture, so both connections
        // have to be set after the session is reset and before a window opens.
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvConexionReferencia = m_clinica->cadenaReferencia();
        s.ZUVGLvUsuarioNombre = "Administrador";
        s.ZUVGLvSesionFecha = QDate(2026, 12, 11);
        s.ZUVGLvCarpetaPlantillas = m_raiz.path() + "/Plantillas/";
        // The platform clock says the 9th while the session says the 11th. The gap is what lets
        // selloFecha and fechas tell the sign-in date from the machine's date: a result with the
        // 9th would mean the wrong source was read.
        m_clinica->plataforma()->momento = QDateTime(QDate(2026, 12, 9), QTime(8, 49, 8));
        // Error windows and messages are counted from zero in each run; several tests expect
        // exactly one of them.
        const_cast<QStringList &>(m_clinica->erroresMostrados()).clear();
        m_clinica->plataforma()->mensajes.clear();
        // Goes together with the deletion of the rows above: the next campo() call must get Orden
        // 1 for the indices used in the tests to hold.
        m_orden = 0;
    }

    // Opens a structure without any field rows, so that index 0, the date stamp, is alone on the
    // page. Its title carries the same three-part tag as a field, name¶code¶mark.
    void selloFecha()
    {
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        QCOMPARE(tag(p, "TTL", 0), QString("Fecha¶ETFCH¶SR"));
        QCOMPARE(elemento<QLabel>(p, "TTL", 0)->text(), QString("Fecha"));
        // The sign-in date, with the time the page was built.
        QCOMPARE(elemento<QLabel>(p, "ETQ", 0)->text(), QString("Viernes 11/DIC/2026, 8:49:08 AM"));
        QVERIFY(elemento<QFrame>(p, "MCO", 0)->isHidden());
        // Only the date stamp and the signature block: the frame's bottom
        // (0.5 cm + 315 + 0.6 cm), 600 and the block.
        QCOMPARE(p->altoTwips(), qRound(1.1 * 566.92914 + 315 + 600 + PaginaCampos::kAltoFirma));
        QVERIFY(p->estadoCarga().ZUVDOCvPaginaCargada);
    }

    // A measure is kept as text in centimetres, and both decimal signs must read the same: 2.5 ×
    // 566.92914 gives 1417.3229 twips. A null margin falls back to 1 cm and not to 0.
    void medidas_data()
    {
        QTest::addColumn<QVariant>("lateral");
        QTest::addColumn<double>("twips");
        QTest::newRow("coma") << QVariant("2,5") << 1417.3229;
        QTest::newRow("punto") << QVariant("2.5") << 1417.3229;
        QTest::newRow("nulo es 1 cm") << QVariant() << 566.92914;
    }

    // Compares with a tolerance, since the expected twips are rounded decimals of a floating-point
    // product. The title stands at the margin itself and the box 120 twips further in, so a 1 cm
    // margin puts the box at 686.93.
    void medidas()
    {
        QFETCH(QVariant, lateral);
        QFETCH(double, twips);
        QVERIFY(campo("Motivo", "TXTCT"));
        QVERIFY(fijar("Motivo", "MLateral", lateral));
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        const RectTwips titulo = controles::rectTwips(elemento<QWidget>(p, "TTL", 1));
        QVERIFY2(qAbs(titulo.Lateral - twips) < 0.001, qPrintable(QString::number(titulo.Lateral)));
        const RectTwips caja = controles::rectTwips(elemento<QWidget>(p, "TXT", 1));
        QVERIFY(qAbs(caja.Lateral - (twips + 120)) < 0.001);
    }

    // The column is text and is read loosely: "0" and null mean not required, while "1" and even
    // "S" mean required. The answer shows twice, as SR or NR at the end of the title's tag and as
    // the title's colour.
    void requerido_data()
    {
        QTest::addColumn<QVariant>("requerido");
        QTest::addColumn<QString>("marca");
        QTest::addColumn<qint64>("color");
        QTest::newRow("1") << QVariant("1") << "SR" << qint64(3487029);
        QTest::newRow("otro texto") << QVariant("S") << "SR" << qint64(3487029);
        QTest::newRow("0") << QVariant("0") << "NR" << qint64(8421504);
        QTest::newRow("nulo") << QVariant() << "NR" << qint64(8421504);
    }

    void requerido()
    {
        QFETCH(QVariant, requerido);
        QFETCH(QString, marca);
        QFETCH(qint64, color);
        QVERIFY(campo("Motivo", "TXTCT"));
        QVERIFY(fijar("Motivo", "Requerido", requerido));
        auto w = abrir();
        auto *titulo = elemento<QLabel>(w->pagina(1), "TTL", 1);
        QCOMPARE(controles::tag(titulo).toString(), "Motivo¶TXTCT¶" + marca);
        // vbColor() turns the palette colour into the number form used in the table above, so that
        // the comparison is between two integers.
        QCOMPARE(ui::vbColor(titulo->palette().color(QPalette::WindowText)), color);
        QCOMPARE(titulo->text(), QString("Título Motivo"));
    }

    // In a marked row the text after "ZUV5" splits at ¶ into default, configuration and whatever
    // follows. The second field has one part too many, and the extra part must be dropped without
    // an error.
    void datosMarcados()
    {
        QVERIFY(campo("Motivo", "TXTCT", "ZUV5¶Hola¶"));
        QVERIFY(campo("Notas", "TXTAM", "ZUV5¶Línea¶config¶ignorado"));
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        QCOMPARE(elemento<QLineEdit>(p, "TXT", 1)->text(), QString("Hola"));
        QCOMPARE(elemento<QPlainTextEdit>(p, "MEM", 2)->toPlainText(), QString("Línea"));
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    // The middle row has the mark but none of its separators. The good rows on either side show
    // the effect of the error: the one before is on the page and the one after is not.
    void datosIncompletosDetienen()
    {
        QVERIFY(campo("Motivo", "TXTCT", "ZUV5¶Hola¶"));
        QVERIFY(campo("Roto", "TXTCT", "ZUV5"));
        QVERIFY(campo("Despues", "TXTCT"));
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        // Read once into a variable so that the three checks look at the same text: where it
        // failed and for which user, the statement being run, and the field at fault.
        const QByteArray log = registro();
        QVERIFY(log.contains("|APLwDocumentos|proModulo_Documento_Load|Administrador|"));
        QVERIFY(log.contains(APLwDocumentos::sqlCamposActivos().toUtf8()));
        QVERIFY(log.contains("Roto"));
        // The build stopped at that row: what came before stays, the page is
        // short, hidden and not marked built; the list still takes the row.
        QVERIFY(elemento<QLineEdit>(p, "TXT", 1));
        QVERIFY(!elemento<QWidget>(p, "TTL", 2));
        QVERIFY(!elemento<QWidget>(p, "TTL", 3));
        // The height is set at the end of a build, so a page that stopped half way still has its
        // starting height. That and the loaded flag are how the rest of the program can tell it
        // from a finished page.
        QCOMPARE(p->altoTwips(), PaginaCampos::kAltoInicial);
        QVERIFY(!p->estadoCarga().ZUVDOCvPaginaCargada);
        QCOMPARE(::control<ui::Rejilla>(*w, "PanelDocumentosLST")->filas(), 1);
    }

    void almacenInalcanzable()
    {
        // Set after init() has connected the session to the good store, and before abrir(). The
        // fixture keeps its own connection, so init() can still prepare the next test.
        data::sesion().ZUVGLvConexionDatos = "DRIVER=QSQLITE;DBQ=/nonexistent/clinara/no.db";
        auto w = abrir();
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        QVERIFY(registro().contains("proModulo_Documento_Load"));
        QVERIFY(!w->pagina(1)->estadoCarga().ZUVDOCvPaginaCargada);
    }

    // Rows in the older form name the control in words and keep the kind in Tipo, with data that
    // has no "ZUV5" mark. Objeto decides first: a combo box becomes LSTDO for either Tipo, while a
    // text box with "Número" becomes NUMER.
    void filasAntiguas_data()
    {
        QTest::addColumn<QString>("objeto");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("etiqueta"); // of title 1; "" for no title
        QTest::newRow("combinado número") << "Cuadro combinado"
                                          << "Número"
                                          << "Viejo¶LSTDO¶SR";
        QTest::newRow("combinado texto") << "Cuadro combinado"
                                         << "Texto"
                                         << "Viejo¶LSTDO¶SR";
        QTest::newRow("texto número") << "Cuadro de texto"
                                      << "Número"
                                      << "Viejo¶NUMER¶SR";
        QTest::newRow("chequeo") << "Cuadro de chequeo"
                                 << ""
                                 << "Viejo¶OSINO¶SR";
        QTest::newRow("texto separador") << "Cuadro de texto"
                                         << "Separador"
                                         << "";
        QTest::newRow("código desconocido") << "ZZZZZ"
                                            << ""
                                            << "";
    }

    // The old row is index 1 and a modern row follows it. Two of the old rows build nothing, a
    // text box used as separator and an unknown code, and neither may raise an error or move the
    // row behind them.
    void filasAntiguas()
    {
        QFETCH(QString, objeto);
        QFETCH(QString, tipo);
        QFETCH(QString, etiqueta);
        QVERIFY(campo("Viejo", objeto, "uno;dos"));
        QVERIFY(fijar("Viejo", "Tipo", tipo));
        QVERIFY(campo("Siguiente", "TXTCT"));
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QCOMPARE(tag(p, "TTL", 1), etiqueta);
        if (etiqueta.isEmpty())
            QVERIFY(!elemento<QWidget>(p, "MCO", 1));
        // The next row keeps its index and its place in the tab order.
        QCOMPARE(tag(p, "TTL", 2), QString("Siguiente¶TXTCT¶SR"));
        // A row that builds no control still uses up its number, so the second field has TabIndex
        // 2 in all the cases and not 1 when the first one is missing.
        QCOMPARE(elemento<QLineEdit>(p, "TXT", 2)->property("TabIndex").toInt(), 2);
    }

    // Each button's tag is step¶limit, so "INC:1;MIN:1;MAX:10" gives 1¶1 below and 1¶10 above. The
    // keys may come in any order but only in capitals, and a minimum of 0 counts as given. Equal
    // limits are unusable and fall back to the range named by the size.
    void escalonados_data()
    {
        QTest::addColumn<QString>("configuracion");
        QTest::addColumn<QString>("abajo");
        QTest::addColumn<QString>("arriba");
        QTest::addColumn<QString>("ayudaAbajo");
        QTest::addColumn<QString>("ayudaArriba");
        QTest::newRow("en orden") << "INC:1;MIN:1;MAX:10"
                                  << "1¶1"
                                  << "1¶10"
                                  << "Min: 1"
                                  << "Max: 10";
        QTest::newRow("otro orden") << "MAX:10;MIN:1;INC:1"
                                    << "1¶1"
                                    << "1¶10"
                                    << "Min: 1"
                                    << "Max: 10";
        QTest::newRow("cero presente") << "INC:1;MIN:0;MAX:255"
                                       << "1¶0"
                                       << "1¶255"
                                       << "Min: 0"
                                       << "Max: 255";
        QTest::newRow("paso negativo") << "INC:-5;MIN:-50;MAX:50"
                                       << "-5¶-50"
                                       << "-5¶50"
                                       << "Min: -50"
                                       << "Max: 50";
        // No usable limits: the size word "Entero" with step 1.
        QTest::newRow("mínimo igual") << "MIN:5;MAX:5;INC:1"
                                      << "1¶-32768"
                                      << "1¶32767"
                                      << "Min: -32768"
                                      << "Max: 32767";
        QTest::newRow("minúsculas") << "inc:1;min:1;max:10"
                                    << "1¶-32768"
                                    << "1¶32767"
                                    << "Min: -32768"
                                    << "Max: 32767";
        QTest::newRow("sin configuración") << ""
                                           << "1¶-32768"
                                           << "1¶32767"
                                           << "Min: -32768"
                                           << "Max: 32767";
    }

    // The size is set in every case, also where the configuration has its own limits, so the first
    // rows prove that configured limits win over the -32768 to 32767 that the word "Entero"
    // brings.
    void escalonados()
    {
        QFETCH(QString, configuracion);
        QFETCH(QString, abajo);
        QFETCH(QString, arriba);
        QFETCH(QString, ayudaAbajo);
        QFETCH(QString, ayudaArriba);
        QVERIFY(campo("Dolor", "NUMIN", "ZUV5¶¶" + configuracion));
        QVERIFY(fijar("Dolor", "Tamaño", "Entero (-32.768 a 32.767 )"));
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        QCOMPARE(tag(p, "NUMdw", 1), abajo);
        QCOMPARE(tag(p, "NUMup", 1), arriba);
        QCOMPARE(elemento<QWidget>(p, "NUMdw", 1)->toolTip(), ayudaAbajo);
        QCOMPARE(elemento<QWidget>(p, "NUMup", 1)->toolTip(), ayudaArriba);
        QCOMPARE(elemento<QWidget>(p, "NUMdw", 1)->property("Picture").toString(),
                 QString("icoMin"));
        QCOMPARE(elemento<QWidget>(p, "NUMup", 1)->property("PictureOver").toString(),
                 QString("icoMaxFocus"));
        // The size bounds the whole number typed, not the box's characters:
        // the decimals that round it fit (numeroCabe).
        QCOMPARE(elemento<QLineEdit>(p, "NUM", 1)->maxLength(), structures::kLargoTextoMaximo);
        // The field holds its own buttons, in the order its kind names them.
        const QVector<QWidget *> botones{elemento<QWidget>(p, "NUMdw", 1),
                                         elemento<QWidget>(p, "NUMup", 1)};
        // Compares pointers, so the field must hold the very buttons found by name above, the
        // lower one first.
        QCOMPARE(p->campo(1)->botones, botones);
    }

    // The default 300 does not fit a Byte of 0 to 255. It becomes 0 and is not cut to 255, in the
    // tag as well as in the text.
    void escalonadoByteFueraDeRango()
    {
        QVERIFY(campo("Dolor", "NUMIN", "ZUV5¶300¶", 1, 2));
        QVERIFY(fijar("Dolor", "Tamaño", "Byte (0 a 255)"));
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        auto *caja = elemento<QLineEdit>(p, "NUM", 1);
        QCOMPARE(controles::tag(caja).toDouble(), 0.0);
        QCOMPARE(caja->text(), QString("0"));
        QCOMPARE(caja->maxLength(), structures::kLargoTextoMaximo);
        // The box keeps the template's height; the buttons grow with the field.
        QCOMPARE(controles::rectTwips(caja).Alto, 375.0);
        const RectTwips boton = controles::rectTwips(elemento<QWidget>(p, "NUMup", 1));
        // For a field 2 cm high this is 1133.86 - 60 = 1073.86 twips, while the box beside it
        // keeps 375.
        QVERIFY(qAbs(boton.Alto - (2 * 566.92914 - 60)) < 0.001);
        QCOMPARE(tag(p, "NUMdw", 1), QString("1¶0"));
    }

    // Defaults follow the regional notation, with a point for thousands and a comma for decimals:
    // "1.500" is 1500, and "1234,5" becomes 1234 because the half goes to the even neighbour. Text
    // that is no number counts as 0, and a default of 0 shows as a plain "0" even under the format
    // 0.00.
    void numeros_data()
    {
        QTest::addColumn<QString>("predeterminado");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("ceros a la izquierda") << "007"
                                              << "" << 7.0 << "7";
        QTest::newRow("no numérico") << "abc"
                                     << "" << 0.0 << "0";
        QTest::newRow("cero con formato") << "0"
                                          << "0.00" << 0.0 << "0";
        // A default is the number a person wrote, made whole as typing makes
        // it (halves to the even one).
        QTest::newRow("formato con comillas") << "1234,5"
                                              << "#,##0.00 `mg`" << 1234.0 << "1.234,00 'mg'";
        QTest::newRow("miles") << "1.500"
                               << "#,##0" << 1500.0 << "1.500";
    }

    // The number itself lives in the box's tag and the formatted text is only its display, so both
    // are compared. The frame's tag keeps the format, with the backquotes of the stored text
    // turned into apostrophes.
    void numeros()
    {
        QFETCH(QString, predeterminado);
        QFETCH(QString, formato);
        QFETCH(double, valor);
        QFETCH(QString, texto);
        QVERIFY(campo("Peso", "NUMER", "ZUV5¶" + predeterminado + "¶"));
        QVERIFY(fijar("Peso", "Formato", formato));
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        auto *caja = elemento<QLineEdit>(p, "NUM", 1);
        QCOMPARE(controles::tag(caja).toDouble(), valor);
        QCOMPARE(caja->text(), texto);
        QVERIFY(caja->alignment() & Qt::AlignRight);
        QCOMPARE(tag(p, "MCO", 1), QString(formato).replace('`', '\''));
        QVERIFY(!elemento<QWidget>(p, "NUMup", 1)); // no buttons on a plain number
        QVERIFY(p->campo(1)->botones.isEmpty());
    }

    // Three text fields differ only in size: "50", an empty size, and the older word
    // "Predefinido". The number sets a bound; the other two leave the general maximum.
    void largoDeTexto()
    {
        QVERIFY(campo("Corto", "TXTCT"));
        QVERIFY(campo("Libre", "TXTCT"));
        QVERIFY(fijar("Libre", "Tamaño", ""));
        QVERIFY(campo("Viejo", "Cuadro de texto", "antes"));
        QVERIFY(fijar("Viejo", "Tipo", "Texto"));
        QVERIFY(fijar("Viejo", "Tamaño", "Predefinido"));
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        // A size that sets no bound leaves the one every text field has.
        const QString largo(40000, QChar('a'));
        for (int i = 1; i <= 3; ++i)
            elemento<QLineEdit>(p, "TXT", i)->setText(largo);
        QCOMPARE(elemento<QLineEdit>(p, "TXT", 1)->text().size(), 50);
        QCOMPARE(elemento<QLineEdit>(p, "TXT", 2)->text().size(), structures::kLargoTextoMaximo);
        QCOMPARE(elemento<QLineEdit>(p, "TXT", 3)->text().size(), structures::kLargoTextoMaximo);
    }

    // Only the word for yes is accepted as a default, in any letter case tried here; "1" does not
    // count as a tick. An unticked field has an empty tag, not "NO".
    void siNo_data()
    {
        QTest::addColumn<QString>("predeterminado");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("imagen");
        QTest::newRow("si") << "si"
                            << "SI"
                            << "icoCheckSI";
        QTest::newRow("NO") << "NO"
                            << ""
                            << "icoCheckOFF";
        QTest::newRow("1") << "1"
                           << ""
                           << "icoCheckOFF";
        QTest::newRow("vacío") << ""
                               << ""
                               << "icoCheckOFF";
    }

    // The field is placed 2 cm down and made 3 cm high to show that its height has no effect on
    // the mark: its top is 2 × 566.92914 + 315 = 1448.86 and its width stays 360.
    void siNo()
    {
        QFETCH(QString, predeterminado);
        QFETCH(QString, valor);
        QFETCH(QString, imagen);
        QVERIFY(campo("Fuma", "OSINO", "ZUV5¶" + predeterminado + "¶", 2, 3));
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        auto *marca = elemento<QLabel>(p, "OSN", 1);
        QCOMPARE(controles::tag(marca).toString(), valor);
        QCOMPARE(marca->property("Picture").toString(), imagen);
        QVERIFY(!marca->pixmap().isNull());
        QVERIFY(elemento<QFrame>(p, "MCO", 1)->isHidden());
        // At the frame's top-left corner, whatever the field's size.
        const RectTwips r = controles::rectTwips(marca);
        QVERIFY(qAbs(r.Lateral - 566.92914) < 0.001);
        QVERIFY(qAbs(r.Superior - (2 * 566.92914 + 315)) < 0.001);
        QCOMPARE(r.Ancho, 360.0);
    }

    // What fills the date is the word HOY in the configuration, in capitals; "hoy" leaves the box
    // empty. With no format the date is shown as dd/mm/yyyy, the same day giving 11/12/2026 where
    // dd/mmm/yyyy gives 11/DIC/2026.
    void fechas_data()
    {
        QTest::addColumn<QString>("configuracion");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QDate>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("HOY con formato") << "HOY"
                                         << "dd/mmm/yyyy" << QDate(2026, 12, 11) << "11/DIC/2026";
        QTest::newRow("HOY sin formato") << "HOY"
                                         << "" << QDate(2026, 12, 11) << "11/12/2026";
        QTest::newRow("hoy") << "hoy"
                             << "dd/mmm/yyyy" << QDate() << "";
        QTest::newRow("sin configuración") << ""
                                           << "dd/mm/yyyy" << QDate() << "";
    }

    void fechas()
    {
        QFETCH(QString, configuracion);
        QFETCH(QString, formato);
        QFETCH(QDate, valor);
        QFETCH(QString, texto);
        // The default part holds a date of its own, 12/12/2026, on purpose. None of the expected
        // values has it, so the test also proves that a date field ignores its default.
        QVERIFY(campo("Control", "FECHA", "ZUV5¶12/12/2026¶" + configuracion));
        QVERIFY(fijar("Control", "Formato", formato));
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        auto *caja = elemento<QLineEdit>(p, "FCH", 1);
        QCOMPARE(controles::tag(caja).toDate(), valor);
        QCOMPARE(caja->text(), texto);
        QCOMPARE(tag(p, "MCO", 1), formato);
        QCOMPARE(elemento<QWidget>(p, "FCHbtn", 1)->property("Picture").toString(),
                 QString("icoFecha"));
    }

    // The four cases separate an image in place, a name with no file, a name that leads out of the
    // templates folder, and no name. The tag is [SAVE] only when a picture was loaded, and only
    // the path leading out leaves a line in the log.
    void imagenes_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("ayuda");
        QTest::addColumn<bool>("registrada"); // a log line without the error window
        const QString falta =
            "[ERR:NO SE ENCONTRÓ PLANTILLA]\r\n\r\nClic para buscar y agregar imagen";
        QTest::newRow("presente") << "cuerpo.png"
                                  << "[SAVE]"
                                  << "" << false;
        QTest::newRow("ausente") << "otra.png"
                                 << "" << falta << false;
        QTest::newRow("fuera de la carpeta") << "../fuera.png"
                                             << "" << falta << true;
        QTest::newRow("sin nombre") << ""
                                    << ""
                                    << "Clic para buscar y agregar imagen" << false;
    }

    // Expects no error window in any case: unlike the damaged file of imagenIlegibleDetiene, a
    // missing template leaves an empty image field with a help text, and the page goes on.
    void imagenes()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, valor);
        QFETCH(QString, ayuda);
        QFETCH(bool, registrada);
        QImage dibujo(8, 8, QImage::Format_RGB32);
        dibujo.fill(Qt::blue);
        QVERIFY(dibujo.save(data::sesion().ZUVGLvCarpetaPlantillas + "cuerpo.png"));
        // This file really exists one level above Plantillas, so the case "../fuera.png" comes out
        // empty because the path is refused and not because there is nothing to read.
        QVERIFY(dibujo.save(m_raiz.path() + "/fuera.png"));
        QVERIFY(campo("Mapa", "IMGEN", "ZUV5¶" + nombre + "¶", 1, 4));
        auto w = abrir();
        auto *imagen = elemento<QLabel>(w->pagina(1), "IMG", 1);
        QCOMPARE(controles::tag(imagen).toString(), valor);
        QCOMPARE(imagen->toolTip(), ayuda);
        QCOMPARE(imagen->pixmap().isNull(), valor.isEmpty());
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QCOMPARE(registro().contains("subDocumentoOBJ_LoadIMG"), registrada);
    }

    // A file that is there but cannot be decoded counts as a failure of the whole build, with an
    // error window and a page not marked as loaded.
    void imagenIlegibleDetiene()
    {
        QFile roto(data::sesion().ZUVGLvCarpetaPlantillas + "rota.png");
        QVERIFY(roto.open(QIODevice::WriteOnly));
        roto.write("no es una imagen");
        // Closed before the window opens, so that the bytes are on disk when the page reads the
        // file.
        roto.close();
        QVERIFY(campo("Mapa", "IMGEN", "ZUV5¶rota.png¶"));
        auto w = abrir();
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        QVERIFY(registro().contains("proModulo_Documento_Load"));
        QVERIFY(!w->pagina(1)->estadoCarga().ZUVDOCvPaginaCargada);
    }

    // The height must come from the lowest field and not from the last row in order. The field
    // with the lowest edge is inserted first, so taking the last row would give a page that is too
    // short.
    void altoSigueAlCampoMasBajo()
    {
        // The last row in order sits above the first.
        QVERIFY(campo("Abajo", "TXTCT", "ZUV5¶¶", 10, 2));
        QVERIFY(campo("Arriba", "TXTCT", "ZUV5¶¶", 1, 1));
        QVERIFY(campo("Titulo", "TTULO"));
        auto w = std::make_unique<APLwDocumentos>();
        data::Sesion &s = data::sesion();
        s.ZUVGLvPrefFirmaLinea1 = "Dra. Ana Ruiz";
        s.ZUVGLvPrefFirmaLinea2 = "RM 12345";
        QImage firma(40, 10, QImage::Format_RGB32);
        firma.fill(Qt::black);
        // The signature has to be in the session, and its file on disk, before the header call
        // below starts the entry, as the page takes both from there.
        s.ZUVGLvPrefFirmaImagen = m_raiz.path() + "/firma.png";
        QVERIFY(firma.save(s.ZUVGLvPrefFirmaImagen));
        // A new entry signed as the session's user signs.
        w->proFormDatos_Encabezado(QString(), QString(), QString(), QString());
        w->proModulo_Documento_Agregar("Historia", "Historia clínica", true, 0);
        PaginaCampos *p = w->pagina(1);
        // The lowest field's box ends at 10 cm + 435 + 2 cm - 180.
        const double abajo = 10 * 566.92914 + 435 + 2 * 566.92914 - 180;
        // In numbers, 12 × 566.92914 + 435 - 180 is 7058.15; the page ends 600 twips and one
        // signature block below that.
        QCOMPARE(p->altoTwips(), qRound(abajo + 600 + PaginaCampos::kAltoFirma));
        QCOMPARE(p->estadoCarga().ZUVDOCvPaginaAlto, p->altoTwips());
        // The signature frame starts 180 twips under the lowest box, at 7238.15 here, so the 180
        // taken off for the box is given back.
        QVERIFY(qAbs(controles::rectTwips(control<QFrame>(*p, "DocumentoPAGFirmaFRM")).Superior -
                     (abajo + 180)) < 0.001);
        QCOMPARE(control<QLabel>(*p, "DocumentoPAGFirmaL1")->text(), QString("Dra. Ana Ruiz"));
        QCOMPARE(control<QLabel>(*p, "DocumentoPAGFirmaL2")->text(), QString("RM 12345"));
        QCOMPARE(control<QLabel>(*p, "DocumentoPAGFirmaTTL")->text(), QString("FIRMA"));
        QCOMPARE(control<QLabel>(*p, "DocumentoPAGFirmaIMG")->pixmap().size(), QSize(40, 10));
        // Members go back to rest after the build.
        QCOMPARE(p->estadoCarga().ZUVDOCvCampoIndice, 0);
        QCOMPARE(p->estadoCarga().ZUVDOCvOrdenTab, 0);
        QVERIFY(p->estadoCarga().ZUVDOCvUltimoRect == RectTwips());
    }

    // The page shows the signature the printed entry prints, by one rule: a
    // picture of the shared folder read through no link and whole; what the
    // print refuses leaves the page's place empty.
    void firmaComoSeImprime_data()
    {
        // The columns hold the kind of file to prepare and whether its picture is accepted. The
        // same expected value is used for the print and for the page, so the table cannot let one
        // accept what the other refuses.
        QTest::addColumn<QString>("clase");
        QTest::addColumn<bool>("mostrada");
        QTest::newRow("PNG") << "png" << true;
        QTest::newRow("JPEG entero") << "jpeg" << true;
        QTest::newRow("enlace a una imagen de afuera") << "enlace" << false;
        QTest::newRow("JPEG cortado") << "cortado" << false;
        QTest::newRow("carpeta") << "carpeta" << false;
        QTest::newRow("tubería") << "tuberia" << false;
        QTest::newRow("no es imagen") << "texto" << false;
    }
    void firmaComoSeImprime()
    {
        QFETCH(QString, clase);
        QFETCH(bool, mostrada);
        // Two separate folders: the signature's path is in the first, and the picture that the
        // link points to is in the second, outside the folder being read.
        QTemporaryDir compartida;
        QTemporaryDir afuera;
        // The ending .res names no image format, so Qt cannot choose one from the name. That is
        // why the saves below pass "PNG" or "JPEG" explicitly.
        const QString ruta = compartida.filePath("ZUV_firma.res");
        QImage firma(40, 10, QImage::Format_RGB32);
        for (int y = 0; y < firma.height(); ++y)
            for (int x = 0; x < firma.width(); ++x)
                firma.setPixel(x, y, qRgb(x * 6, y * 25, (x * y) % 256));
        // Prepares one kind of file at the same path. The QFile objects close at the end of their
        // branches, so the content is complete before anything reads it.
        if (clase == "png") {
            QVERIFY(firma.save(ruta, "PNG"));
        } else if (clase == "jpeg" || clase == "cortado") {
            QBuffer b;
            QVERIFY(b.open(QIODevice::WriteOnly) && firma.save(&b, "JPEG"));
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Keeps the first three quarters of the JPEG bytes, which leaves the start of the file
            // in order. A check of the header alone would therefore accept it; the end has to be
            // looked at as well.
            f.write(clase == "jpeg" ? b.data() : b.data().left(b.data().size() * 3 / 4));
        } else if (clase == "enlace") {
            QVERIFY(firma.save(afuera.filePath("firma.png"), "PNG"));
            QVERIFY(QFile::link(afuera.filePath("firma.png"), ruta));
        } else if (clase == "carpeta") {
            QVERIFY(QDir().mkdir(ruta));
        } else if (clase == "tuberia") {
            // Opening a pipe for reading blocks until somebody writes to it, and nobody does here.
            // The reader must notice that this is not a regular file before it opens it, or the
            // test hangs.
            QCOMPARE(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
        } else {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("no es una imagen") > 0);
        }
        // The control the printed report uses loads the file first and sets the standard; the page
        // is then compared with the same outcome and, where there is a picture, with the same
        // pixel size.
        engine::Control impreso;
        QCOMPARE(impreso.cargarImagen(ruta), mostrada);

        QVERIFY(campo("Nota", "TXTCT", "ZUV5¶¶"));
        auto w = std::make_unique<APLwDocumentos>();
        data::Sesion &s = data::sesion();
        s.ZUVGLvPrefFirmaLinea1 = "Dra. Ana Ruiz";
        s.ZUVGLvPrefFirmaImagen = ruta;
        w->proFormDatos_Encabezado(QString(), QString(), QString(), QString());
        w->proModulo_Documento_Agregar("Historia", "Historia clínica", true, 0);
        const QLabel *imagen = control<QLabel>(*w->pagina(1), "DocumentoPAGFirmaIMG");
        QCOMPARE(!imagen->pixmap().isNull(), mostrada);
        if (mostrada)
            QCOMPARE(imagen->pixmap().size(), impreso.imagen.size());
        // The text line stays even where the picture is refused, so a bad file costs only the
        // image and not the whole signature.
        QCOMPARE(control<QLabel>(*w->pagina(1), "DocumentoPAGFirmaL1")->text(),
                 QString("Dra. Ana Ruiz"));
        s.ZUVGLvPrefFirmaImagen.clear();
    }

    void masDe255Campos()
    {
        // No byte-sized tab counter: every row gets its index and tab position.
        QVERIFY(data::Bd::transaccion(m_clinica->cadenaDatos(), [](data::Conexion &c) {
            // Writes the rows directly and not with campo(), all in one transaction, which spares
            // 300 separate commits. Titulo and Formato are left out, so the build must also cope
            // with rows that do not have them.
            for (int i = 1; i <= 300; ++i)
                if (!c.ejecutar("INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, "
                                "Objeto, MLateral, MSuperior, TAncho, TAlto, Tamaño, Datos, "
                                "Requerido, Activo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                {"Historia", i, QString("c%1").arg(i), "TXTCT", "1",
                                 QString::number(i * 2), "5", "1", "20", "ZUV5¶¶", "1", true})
                         .ok)
                    return false;
            return true;
        }));
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QVERIFY(p->estadoCarga().ZUVDOCvPaginaCargada);
        // Index 300 is past what one byte can hold, where it would wrap round to 44; the control
        // and its tab position must both have the full number.
        QCOMPARE(elemento<QLineEdit>(p, "TXT", 300)->property("TabIndex").toInt(), 300);
        // The last field starts at 2 × 300 = 600 cm and is 1 cm high, so its box ends at 340979.41
        // twips, before the 600 and the signature block.
        QCOMPARE(p->altoTwips(),
                 qRound(600 * 566.92914 + 435 + 566.92914 - 180 + 600 + PaginaCampos::kAltoFirma));
    }

    // Follows an entry with two documents through adding, switching and removing. Both pages exist
    // side by side, so the text typed into the first is there to be compared after each step.
    void documentosDeLaEntrada()
    {
        QVERIFY(campo("Motivo", "TXTCT", "ZUV5¶Hola¶"));
        QVERIFY(campo("Examen", "TXTCT", "ZUV5¶Normal¶", 1, 1, "Control"));
        auto w = abrir();
        // Adding a document to a new entry already counts as a change. cambiosYFoco and limpiar
        // need to be read with this in mind.
        QVERIFY(w->estado().ZUVDOCvFormDatosCambios);
        PaginaCampos *primera = w->pagina(1);
        // A value that is in no template row: if the first page were built again at any later
        // step, "Hola" would come back and the checks below would fail.
        elemento<QLineEdit>(primera, "TXT", 1)->setText("cambiado");

        w->proModulo_Documento_Agregar("Control", "Control", true, 0);
        PaginaCampos *segunda = w->pagina(2);
        QVERIFY(segunda && segunda != primera);
        QCOMPARE(elemento<QLineEdit>(segunda, "TXT", 1)->text(), QString("Normal"));
        QCOMPARE(elemento<QLineEdit>(primera, "TXT", 1)->text(), QString("cambiado"));
        QCOMPARE(tag(primera, "TTL", 1), QString("Motivo¶TXTCT¶SR"));
        // Visibility is asked relative to the window, since the window itself is never shown in
        // this test and isVisible() would be false for both pages.
        QVERIFY(segunda->isVisibleTo(w.get()) && !primera->isVisibleTo(w.get()));
        QCOMPARE(::control<QLabel>(*w, "PanelDocumentosCANT")->text(), QString("2"));

        ui::Rejilla *lista = ::control<ui::Rejilla>(*w, "PanelDocumentosLST");
        QCOMPARE(lista->celda(2, 1), QString("Control"));
        QCOMPARE(lista->celda(2, 2), QString("Control"));
        // The grid keeps a one-based picture number less one here, so the index found by name has
        // to be lowered by 1 before the comparison.
        QCOMPARE(lista->iconoCelda(2, 1), ui::Iconos::lista("ico32x32").indice("icoDoc") - 1);
        QCOMPARE(ui::vbColor(lista->colorCelda(2, 1)), ui::ColorVB(12632256));
        QCOMPARE(lista->formatoCelda(2, 1), 262180);

        lista->setFilaSeleccionada(1);
        QVERIFY(primera->isVisibleTo(w.get()) && !segunda->isVisibleTo(w.get()));
        QCOMPARE(primera->y(), ui::Twips::aPixeles(APLwDocumentos::kPaginaArriba));

        // A QPointer becomes null when its object is destroyed. Its being null straight after the
        // call proves that the page is deleted there and not merely hidden.
        QPointer<PaginaCampos> quitada = segunda;
        w->proModulo_Documento_Quitar(2);
        QVERIFY(quitada.isNull());
        QCOMPARE(w->documentos(), 1);
        QCOMPARE(lista->filas(), 1);
        QCOMPARE(::control<QLabel>(*w, "PanelDocumentosCANT")->text(), QString("1"));
        // Removing document 2 must leave the first page as it was, down to the text the user
        // changed.
        QCOMPARE(elemento<QLineEdit>(primera, "TXT", 1)->text(), QString("cambiado"));
    }

    // The counterpart to documentosDeLaEntrada: the same call to add a document, made while a
    // saved entry is being viewed, fills the list but must not mark the entry as changed.
    void mostrarNoMarcaCambios()
    {
        QVERIFY(campo("Motivo", "TXTCT"));
        APLwDocumentos w;
        w.proFormDatos_MostrarGuardado(); // the read-only view
        w.proModulo_Documento_Agregar("Historia", "Historia clínica", true, 4);
        QVERIFY(!w.estado().ZUVDOCvFormDatosCambios);
        QCOMPARE(::control<ui::Rejilla>(w, "PanelDocumentosLST")->filas(), 1);
    }

    // Needs a window that is really on screen, because focus and key events only reach exposed
    // controls. The menu is opened first, so that moving to a field has something to close.
    void cambiosYFoco()
    {
        QVERIFY(campo("Motivo", "TXTCT"));
        QVERIFY(campo("Peso", "NUMER"));
        auto w = abrir();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->proFormDatos_Abrir(false);
        w->proMenuAgregar_Mostrar();
        PaginaCampos *p = w->pagina(1);
        auto *texto = elemento<QLineEdit>(p, "TXT", 1);
        texto->setFocus();
        // Focus changes arrive through the event loop, so the value is polled. The control that
        // has the focus is recorded as array plus index, here TXT and 1.
        QTRY_COMPARE(w->estado().ZUVDOCvFocoControl,
                     documents::FocoControl::campo(documents::Arreglo::TXT, 1));
        QVERIFY(w->estado().ZUVDOCvMenuVisible.isEmpty());
        QTest::keyClicks(texto, "dolor");
        QVERIFY(w->estado().ZUVDOCvFormDatosCambios);
        // Going to a number field empties the record: this state holds the text field a text could
        // go into, and a number box does not take that role.
        elemento<QLineEdit>(p, "NUM", 2)->setFocus();
        QTRY_VERIFY(w->estado().ZUVDOCvFocoControl.vacio());
    }

    // Places the field 16 cm down so that the page is taller than the 9000 twip frame and the
    // vertical bar has to appear; its box alone ends near 9893 twips.
    void desplazamientoYClicEnPagina()
    {
        QVERIFY(campo("Motivo", "TXTCT", "ZUV5¶¶", 16, 1));
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        // The frame is 9000 twips high; a bar across, for a page wider than
        // the frame, takes 300 of them.
        const int alto =
            9000 -
            (::control<QScrollBar>(*w, "DocumentoPAGscrollH")->isVisibleTo(w.get()) ? 300 : 0);
        // The range is what the page sticks out of the frame plus 710 twips of margins. Those are
        // the 360 above the page at rest and the 350 that remain below it at the end of the
        // scroll.
        const int rango = p->altoTwips() + 710 - alto;
        QVERIFY(rango > 0);
        QVERIFY(::control<QScrollBar>(*w, "DocumentoPAGscroll")->isVisibleTo(w.get()));
        ::control<QScrollBar>(*w, "DocumentoPAGscroll")->setValue(50);
        QCOMPARE(w->estado().ZUVDOCvScrollRecorrido, rango);
        // The bar runs from 0 to 100 as a percentage, so at 50 the page has moved up by half the
        // range from its resting place at 360.
        QCOMPARE(p->y(), ui::Twips::aPixeles(360 - rango * 50 / 100));
        QCOMPARE(::control<QScrollBar>(*w, "FormScroll")->value(), 50);
        ::control<QScrollBar>(*w, "DocumentoPAGscroll")->setValue(100);
        // At 100 the top is at 360 minus the range. Adding the page height leaves the frame height
        // less 350, which is the bottom margin whatever the page's height.
        QCOMPARE(p->y() + p->height(), ui::Twips::aPixeles(alto - 350));
        // On an image nothing moves.
        QImage dibujo(8, 8, QImage::Format_RGB32);
        dibujo.fill(Qt::blue);
        QVERIFY(dibujo.save(m_raiz.path() + "/imagen.png"));
        w->proModulo_Imagen_Agregar(m_raiz.path() + "/imagen.png", "Imagen", true);
        // Taken after the image has been added and is the one on view, so it is the position the
        // hidden page must still have after the bar moves.
        const int y = p->y();
        ::control<QScrollBar>(*w, "DocumentoPAGscroll")->setValue(10);
        QCOMPARE(p->y(), y);
        QCOMPARE(::control<QScrollBar>(*w, "FormScroll")->value(), 10);
        // Goes back to the form, which must be on view for its field to take the focus and for the
        // page to receive the click.
        w->seleccionDocumento(1);

        // A click on the page area closes the menu and hands the wheel's
        // scroll bar the focus.
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        elemento<QLineEdit>(p, "TXT", 1)->setFocus();
        w->proMenuAgregar_Mostrar();
        QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(w->estado().ZUVDOCvMenuVisible.isEmpty());
        // Polled because the focus change depends on the window system; the wheel acts on
        // FormScroll, which therefore has to have the focus.
        QTRY_VERIFY(::control<QScrollBar>(*w, "FormScroll")->hasFocus());
    }

    // Uses one field of each kind with a value, each filled by its default or by HOY, so that a
    // reset which forgets a kind leaves something behind for the checks to find.
    void limpiar()
    {
        QVERIFY(campo("Motivo", "TXTCT", "ZUV5¶Hola¶"));
        QVERIFY(campo("Notas", "TXTAM", "ZUV5¶Nota¶"));
        QVERIFY(campo("Peso", "NUMER", "ZUV5¶72¶"));
        QVERIFY(campo("Dolor", "NUMIN", "ZUV5¶5¶INC:1;MIN:1;MAX:10"));
        QVERIFY(campo("Fuma", "OSINO", "ZUV5¶SI¶"));
        QVERIFY(campo("Fecha", "FECHA", "ZUV5¶¶HOY"));
        auto w = abrir();
        // abrir() leaves the change mark set, as documentosDeLaEntrada checks. The last line of
        // the test therefore shows that the mark is down after this call and that the reset did
        // not raise it again.
        w->proFormDatos_Abrir(false);
        PaginaCampos *p = w->pagina(1);
        p->proModulo_Documento_Limpiar();
        QVERIFY(elemento<QLineEdit>(p, "TXT", 1)->text().isEmpty());
        QVERIFY(elemento<QPlainTextEdit>(p, "MEM", 2)->toPlainText().isEmpty());
        // Index 4 has a default of 5 and a minimum of 1, and still goes to 0: a reset goes neither
        // to the template's default nor to the configured limit. In the same way the date does not
        // return to today.
        for (int i : {3, 4}) {
            QCOMPARE(controles::tag(elemento<QWidget>(p, "NUM", i)).toDouble(), 0.0);
            QCOMPARE(elemento<QLineEdit>(p, "NUM", i)->text(), QString("0"));
        }
        QCOMPARE(tag(p, "OSN", 5), QString());
        QCOMPARE(elemento<QWidget>(p, "OSN", 5)->property("Picture").toString(),
                 QString("icoCheckOFF"));
        QVERIFY(elemento<QLineEdit>(p, "FCH", 6)->text().isEmpty());
        QVERIFY(!controles::tag(elemento<QWidget>(p, "FCH", 6)).toDate().isValid());
        // A reset is no change by the user.
        QVERIFY(!w->estado().ZUVDOCvFormDatosCambios);
    }

    // Unloading takes away what the build made and keeps element 0 of each array, hidden, as the
    // pattern for the next build. The kinds chosen include ones with extra buttons, since those
    // arrays must be emptied too.
    void descargar()
    {
        QVERIFY(campo("Motivo", "TXTCT"));
        QVERIFY(campo("Dolor", "NUMIN", "ZUV5¶5¶INC:1;MIN:1;MAX:10"));
        QVERIFY(campo("Fuma", "OSINO"));
        QVERIFY(campo("Fecha", "FECHA"));
        QVERIFY(campo("Mapa", "IMGEN"));
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        QVERIFY(!p->indices("DocumentoOBJ_NUMup").isEmpty());
        p->proModulo_Documento_Descargar();
        for (const QString &a : p->arreglos()) {
            QCOMPARE(p->indices(a), QList<int>{0});
            QVERIFY(p->control(a, 0)->isHidden());
        }
        // Looks by the object name as well, so the element must be gone from the widget tree and
        // not merely from the page's own index.
        QVERIFY(!p->findChild<QWidget *>("DocumentoOBJ_TXT(1)"));
        // Built again afterwards, from index 1.
        p->iniciarPagina();
        // iniciarPagina() has to come before the rows of a second build: it puts the counters
        // back, so that construirFila() can start again from index 1.
        QCOMPARE(p->estadoCarga().ZUVDOCvCampoIndice, 0);
        CampoActual c;
        c.Campo = "Nuevo";
        c.Objeto = "TXTCT";
        QVERIFY(p->construirFila(1, c));
        QVERIFY(elemento<QLineEdit>(p, "TXT", 1));
    }

    // The second row lacks its separators and stops the build, so the page holds a field but is
    // not marked as loaded. Unloading goes by that mark and must leave the field where it is.
    void descargarAntesDeConstruir()
    {
        QVERIFY(campo("Motivo", "TXTCT"));
        QVERIFY(campo("Roto", "TXTCT", "ZUV5"));
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        QVERIFY(!p->estadoCarga().ZUVDOCvPaginaCargada);
        p->proModulo_Documento_Descargar(); // nothing: the page was never built
        QVERIFY(elemento<QLineEdit>(p, "TXT", 1));
    }

    // A fixed list keeps its items in the tag, exactly as configured, and its default in the box.
    // "a;b;;c" has four items, since the empty text between two semicolons is an item of its own.
    void listaFija()
    {
        QVERIFY(campo("Lado", "LSTDO", "ZUV5¶b¶a;b;;c"));
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        auto *caja = elemento<QLineEdit>(p, "LST", 1);
        QVERIFY(caja);
        QCOMPARE(caja->text(), QString("b"));
        QCOMPARE(tag(p, "LST", 1), QString("a;b;;c"));
        // Gives the number of items it put into the pop-up list, which must match the count in the
        // widget itself.
        QCOMPARE(p->emergentes().subDocumentoOBJ_LlenarListaLST(1), 4);
        QListWidget *lista = control<QListWidget>(*p, "DocumentoLST_ListaLST");
        QCOMPARE(lista->count(), 4);
        QCOMPARE(lista->item(2)->text(), QString());
        QCOMPARE(lista->item(3)->text(), QString("c"));
        QVERIFY(lista->selectedItems().isEmpty());
        // Box and button as laid out: 1 cm left, 1 cm top, 5 cm wide.
        const double cm = 566.92914;
        const RectTwips r = controles::rectTwips(caja);
        QVERIFY(qAbs(r.Lateral - (cm + 120)) < 0.01 && qAbs(r.Superior - (cm + 435)) < 0.01);
        // With 1 cm as 566.93 twips, the box is 2834.65 - 765 = 2069.65 wide and so ends at
        // 2756.58; the button at 2846.57 leaves 90 twips between them.
        QVERIFY(qAbs(r.Ancho - (5 * cm - 765)) < 0.01);
        auto *boton = elemento<QWidget>(p, "LSTbtn", 1);
        QCOMPARE(boton->property("Picture").toString(), QString("icoDown"));
        QCOMPARE(boton->property("PictureOver").toString(), QString("icoDownFocus"));
        QVERIFY(qAbs(controles::rectTwips(boton).Lateral - (6 * cm - 555)) < 0.01);
    }

    // The list text starts with a semicolon when the query gave rows, so ";A;B" is three items,
    // the first of them blank. A query with no rows gives an empty text and no items, while a
    // failure gives exactly one, the error itself.
    void listaDeAlmacen_data()
    {
        QTest::addColumn<QString>("configuracion");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("lineas");
        QTest::newRow("dos filas")
            << "SELECT Nombre FROM ListaPrueba WHERE Orden <= 2 ORDER BY Orden;ZUV Datos"
            << ";A;B" << 3 << 0;
        QTest::newRow("sin filas") << "SELECT Nombre FROM ListaPrueba WHERE Orden > 10;ZUV DATOS"
                                   << "" << 0 << 0;
        // Backquotes in a stored query stand for apostrophes. The name's own apostrophe closes the
        // text too early and leaves a quote open, so the query is refused before it reaches the
        // store.
        QTest::newRow("apóstrofo entre comillas invertidas")
            << "SELECT Nombre FROM ListaPrueba WHERE Nombre = `O'Brien`;zuv datos"
            << kErrorLista + ": La consulta tiene una comilla sin cerrar." << 1 << 1;
        QTest::newRow("texto entre comillas invertidas")
            << "SELECT Nombre FROM ListaPrueba WHERE Nombre = `B`;ZUV Datos"
            << ";B" << 2 << 0;
        // With no configuration, or with no query before the selector, there is nothing to run.
        // The plain failure text is shown and nothing is logged, unlike in the cases that carry a
        // reason.
        QTest::newRow("vacía") << "" << kErrorLista << 1 << 0;
        QTest::newRow("sin selector")
            << "SELECT Nombre FROM ListaPrueba"
            << kErrorLista + ": La configuración de la lista no indica el almacén de la consulta."
            << 1 << 1;
        QTest::newRow("sin consulta") << ";ZUV Datos" << kErrorLista << 1 << 0;
        // The reference store has no such table: logged, the one error item
        // saying why.
        QTest::newRow("almacén de referencia")
            << "SELECT Nombre FROM ListaPrueba;ZUV REFERENCIA"
            << kErrorLista + ": no such table: ListaPrueba" << 1 << 1;
        QTest::newRow("no es una consulta")
            << "DELETE FROM Pacientes;ZUV Datos"
            << kErrorLista + ": La consulta debe comenzar con SELECT." << 1 << 1;
        // Refused on each store its own way (an authorizer, the query role's
        // rights): the program's one reason on both.
        QTest::newRow("contraseñas")
            << "SELECT Contraseña FROM Usuarios;ZUV Datos"
            << textoErrorLista(data::ConsultaUsuario::textoColumnaSecreta("Usuarios.Contraseña"))
            << 1 << 1;
    }

    // Covers the three places a result shows up in: the tag, the pop-up list and the log. A bad
    // list must not stop the page, so no error window is expected in any case.
    void listaDeAlmacen()
    {
        QFETCH(QString, configuracion);
        QFETCH(QString, lista);
        QFETCH(int, items);
        QFETCH(int, lineas);
        const int antes = pacientes();
        // Without at least one patient, the later comparison could not show that the DELETE case
        // was refused.
        QVERIFY(antes > 0);
        QVERIFY(campo("Lista", "LSTBD", "ZUV5¶¶" + configuracion));
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        QCOMPARE(tag(p, "LST", 1), lista);
        QCOMPARE(p->emergentes().subDocumentoOBJ_LlenarListaLST(1), items);
        QCOMPARE(control<QListWidget>(*p, "DocumentoLST_ListaLST")->count(), items);
        QCOMPARE(lineasRegistro(), lineas);
        if (lineas)
            QVERIFY(registro().contains("subDocumentoOBJ_LoadLST"));
        QCOMPARE(pacientes(), antes);
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    // Slow lists do not add up on the window's thread: the page's queries
    // share one limit, the lists left without time are not run, and they
    // show the failure item.
    void listasLentasCompartenUnLimite()
    {
        // The recursive part has no end condition, so the query never finishes by itself; only the
        // page's time limit can stop it.
        const QString lenta = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) "
                              "SELECT count(*) FROM c;ZUV Datos";
        constexpr int kListas = 12;
        // Enough lists that, with a limit for each of them, the page would take twelve times as
        // long to open. Each is set 2 cm under the previous one.
        for (int i = 1; i <= kListas; ++i)
            QVERIFY(campo(QString("Lista%1").arg(i), "LSTBD", "ZUV5¶¶" + lenta, 2 * i));
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        for (int i = 1; i <= kListas; ++i)
            QVERIFY2(tag(p, "LST", i).startsWith(kErrorLista + ": La consulta "),
                     qPrintable(tag(p, "LST", i)));
        // Each list says in the log why it has no items: the first ran out
        // of the page's time, and the lists after it were never run.
        QCOMPARE(lineasRegistro(), kListas);
        // The fragments searched for stop at the accented letters, so they match on plain ASCII
        // bytes. Every list must name the limit, whether it was stopped or not run.
        QCOMPARE(registro().count("mite de 5"), kListas);
        const int detenidas = registro().count("se detuvo: pas");
        const int sinCorrer = registro().count("no se ejecut");
        QVERIFY2(detenidas >= 1 && sinCorrer >= 1, registro().constData());
        // Each list is in exactly one of the two groups. How many fall in each may vary with the
        // machine's speed, so only the sum is fixed and each group must have at least one.
        QCOMPARE(detenidas + sinCorrer, kListas);
        // A search once the page is built has its own limit again.
        QCOMPARE(
            p->listas().subDocumentoOBJ_LoadBBD_Buscar(
                "SELECT Nombre FROM ListaPrueba WHERE Orden = <Valor a Buscar>;ZUV Datos", "1"),
            QString(";A"));
    }

    // These searches go through the marker <Valor a Buscar>, both inside a quoted LIKE pattern and
    // standing alone. In both places the typed value has to act as data and not as part of the
    // statement.
    void busqueda_data()
    {
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("lista");
        const QString patron =
            "SELECT Nombre FROM ListaPrueba WHERE Nombre LIKE `%<Valor a Buscar>%` ORDER BY Orden";
        QTest::newRow("apóstrofo") << patron << "O'B"
                                   << ";O'Brien";
        // Nothing typed makes the pattern %%, which matches any text, so all four names are
        // listed.
        QTest::newRow("vacío: todas") << patron << ""
                                      << ";A;B;O'Brien;<VALOR A BUSCAR>";
        // Put in as raw text, this value would close the quote and make the condition true for all
        // rows. As data it is compared with the names and matches none.
        QTest::newRow("inyección") << patron << "x' OR '1'='1"
                                   << "";
        QTest::newRow("marcador suelto")
            << "SELECT Nombre FROM ListaPrueba WHERE Nombre = <Valor a Buscar>"
            << "B"
            << ";B";
        // Only the exact marker is a value; other letter case stays in the text.
        QTest::newRow("marcador en mayúsculas")
            << "SELECT Nombre FROM ListaPrueba WHERE Nombre = `<VALOR A BUSCAR>`"
            << "A"
            << ";<VALOR A BUSCAR>";
    }

    // The box's tag must hold the configuration unchanged, because the search takes its query from
    // there. The result has the same form as a list's text and is then used to fill the pop-up of
    // the search.
    void busqueda()
    {
        QFETCH(QString, consulta);
        QFETCH(QString, valor);
        QFETCH(QString, lista);
        const QString configuracion = consulta + ";ZUV Datos";
        QVERIFY(campo("Buscar", "BUSBD", "ZUV5¶¶" + configuracion));
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        auto *caja = elemento<QLineEdit>(p, "BBD", 1);
        QCOMPARE(tag(p, "BBD", 1), configuracion);
        QCOMPARE(caja->maxLength(), 250);
        QCOMPARE(elemento<QWidget>(p, "BBDbtn", 1)->property("Picture").toString(),
                 QString("icoSearch"));
        const QString resultado =
            p->listas().subDocumentoOBJ_LoadBBD_Buscar(tag(p, "BBD", 1), valor);
        QCOMPARE(resultado, lista);
        // The count is compared with itemsLista() on the expected text, so the blank first item is
        // counted and an empty result gives 0.
        QCOMPARE(p->emergentes().subDocumentoOBJ_LlenarListaBBD(resultado),
                 itemsLista(lista).size());
        QCOMPARE(lineasRegistro(), 0);
    }

    // What a clinic's designer writes for a list or a search, on each store:
    // every one runs, through the page's own list and search roads.
    void consultasOrdinarias_data()
    {
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("valor"); // a search's typed value; null for a list
        QTest::addColumn<QString>("lista");
        // Gives a null value, which comoLaPagina() takes as a list field; the other helper passes
        // the typed text and so makes a search. Rows up to the PostgreSQL check must give the same
        // text on both stores.
        const auto lista = [](const char *nombre, const QString &consulta, const QString &l) {
            QTest::newRow(nombre) << consulta << QString() << l;
        };
        const auto busqueda = [](const char *nombre, const QString &consulta, const QString &v,
                                 const QString &l) { QTest::newRow(nombre) << consulta << v << l; };
        lista("todas", "SELECT Nombre FROM ListaPrueba ORDER BY Orden",
              ";A;B;O'Brien;<VALOR A BUSCAR>");
        lista("condición", "SELECT Nombre FROM ListaPrueba WHERE Orden = 2", ";B");
        // Each row is paired with the one whose Orden is one higher. Row 4 has no such partner and
        // drops out, leaving the first three names.
        lista("unión interna",
              "SELECT l.Nombre FROM ListaPrueba l JOIN ListaPrueba m ON m.Orden = l.Orden + 1 "
              "ORDER BY l.Orden",
              ";A;B;O'Brien");
        lista("unión externa",
              "SELECT l.Nombre || '-' || COALESCE(m.Nombre, 'ninguno') FROM ListaPrueba l LEFT "
              "JOIN ListaPrueba m ON m.Orden = l.Orden + 10 WHERE l.Orden = 1",
              ";A-ninguno");
        lista("unión cruzada", "SELECT COUNT(*) FROM ListaPrueba a CROSS JOIN ListaPrueba b",
              ";16");
        lista("pacientes", "SELECT p.Nombre FROM Pacientes p WHERE p.NoHistoria = '77'",
              ";Ana Pérez");
        lista("cuentas", "SELECT u.Nombre FROM Usuarios u WHERE u.Nombre = 'Administrador'",
              ";Administrador");
        lista("COALESCE", "SELECT COALESCE(NULL, Nombre) FROM ListaPrueba WHERE Orden = 1", ";A");
        lista("NULLIF",
              "SELECT COALESCE(NULLIF(Nombre, 'A'), 'vacío') FROM ListaPrueba WHERE Orden = 1",
              ";vacío");
        lista("UPPER", "SELECT UPPER(Nombre) FROM ListaPrueba WHERE Orden = 3", ";O'BRIEN");
        lista("LOWER", "SELECT LOWER(Nombre) FROM ListaPrueba WHERE Orden = 3", ";o'brien");
        lista("CASE buscado",
              "SELECT CASE WHEN Orden < 2 THEN 'uno' ELSE 'otro' END FROM ListaPrueba WHERE Orden "
              "<= 2 ORDER BY Orden",
              ";uno;otro");
        lista("CASE simple",
              "SELECT CASE Orden WHEN 1 THEN 'a' WHEN 2 THEN 'b' END FROM ListaPrueba WHERE Orden "
              "<= 2 ORDER BY Orden",
              ";a;b");
        busqueda("LIKE con el valor dentro",
                 "SELECT Nombre FROM ListaPrueba WHERE Nombre LIKE `%<Valor a Buscar>%` ORDER BY "
                 "Orden",
                 "Bri", ";O'Brien");
        busqueda("LIKE con el valor al principio",
                 "SELECT Nombre FROM ListaPrueba WHERE Nombre LIKE '<Valor a Buscar>%'", "O'",
                 ";O'Brien");
        busqueda("igual al valor", "SELECT Nombre FROM ListaPrueba WHERE Nombre = <Valor a Buscar>",
                 "B", ";B");
        // Both sides are put in capitals because PostgreSQL's LIKE minds letter case, while
        // SQLite's does not for ASCII letters. In this form "bri" finds O'Brien on either store.
        busqueda("LIKE sin mayúsculas",
                 "SELECT Nombre FROM ListaPrueba WHERE UPPER(Nombre) LIKE UPPER('%' || <Valor a "
                 "Buscar> || '%')",
                 "bri", ";O'Brien");
        busqueda("NOT LIKE",
                 "SELECT Nombre FROM ListaPrueba WHERE Nombre NOT LIKE `%<Valor a Buscar>%` AND "
                 "Orden < 4 ORDER BY Orden",
                 "'", ";A;B");
        lista("ORDER BY descendente",
              "SELECT Nombre FROM ListaPrueba WHERE Orden <= 2 ORDER BY Nombre DESC", ";B;A");
        lista("ORDER BY por número",
              "SELECT Nombre, Orden FROM ListaPrueba ORDER BY 2 DESC LIMIT 1", ";<VALOR A BUSCAR>");
        lista("LIMIT", "SELECT Nombre FROM ListaPrueba ORDER BY Orden LIMIT 2", ";A;B");
        lista("LIMIT y OFFSET", "SELECT Nombre FROM ListaPrueba ORDER BY Orden LIMIT 1 OFFSET 1",
              ";B");
        lista("CAST a VARCHAR(n)",
              "SELECT CAST(Orden AS VARCHAR(5)) FROM ListaPrueba WHERE Orden = 2", ";2");
        lista("CAST a CHARACTER VARYING(n)",
              "SELECT CAST(Orden AS CHARACTER VARYING(20)) FROM ListaPrueba WHERE Orden = 2", ";2");
        lista("CAST a TEXT", "SELECT CAST(Orden AS TEXT) || 'º' FROM ListaPrueba WHERE Orden = 2",
              ";2º");
        lista("CAST a INTEGER", "SELECT CAST('7' AS INTEGER) + 1", ";8");
        lista("CAST a INT", "SELECT CAST(Orden AS INT) * 2 FROM ListaPrueba WHERE Orden = 2", ";4");
        // PostgreSQL gives 2.00 for this and SQLite gives 2. Expecting ";2" from both means that
        // the page writes numbers without trailing zeros.
        lista("CAST a NUMERIC(p,s)",
              "SELECT CAST(Orden AS NUMERIC(5,2)) FROM ListaPrueba WHERE Orden = 2", ";2");
        lista("CAST a DECIMAL(p,s)",
              "SELECT CAST(Orden AS DECIMAL(5,2)) FROM ListaPrueba WHERE Orden = 2", ";2");
        lista("CAST a REAL", "SELECT CAST(Orden AS REAL) FROM ListaPrueba WHERE Orden = 2", ";2");
        // The cast matters: as integers 2 / 4 would be 0. The result is also written with a
        // decimal comma, as the rest of the page writes its numbers.
        lista("CAST a DOUBLE PRECISION",
              "SELECT CAST(Orden AS DOUBLE PRECISION) / 4 FROM ListaPrueba WHERE Orden = 2",
              ";0,5");
        lista("substr", "SELECT substr(Nombre, 1, 3) FROM ListaPrueba WHERE Orden = 3", ";O'B");
        lista("substr sin largo", "SELECT substr(Nombre, 4) FROM ListaPrueba WHERE Orden = 3",
              ";rien");
        lista("length", "SELECT length(Nombre) FROM ListaPrueba WHERE Orden = 3", ";7");
        lista("trim y replace",
              "SELECT trim(replace(Nombre, 'Brien', ' x ')) FROM ListaPrueba WHERE Orden = 3",
              ";O' x");
        lista("concatenar",
              "SELECT Nombre || ' (' || Orden || ')' FROM ListaPrueba WHERE Orden = 1", ";A (1)");
        lista("COUNT", "SELECT COUNT(*) FROM ListaPrueba", ";4");
        // The name lengths are 1, 1, 7 and 16, so there are three different ones; the grouped
        // query further down gives the same lengths with their counts.
        lista("COUNT DISTINCT", "SELECT COUNT(DISTINCT length(Nombre)) FROM ListaPrueba", ";3");
        lista("SUM", "SELECT SUM(Orden) FROM ListaPrueba", ";10");
        lista("AVG", "SELECT AVG(Orden) FROM ListaPrueba", ";2,5");
        lista("MIN y MAX", "SELECT MAX(Orden) - MIN(Orden) FROM ListaPrueba", ";3");
        lista("FILTER", "SELECT COUNT(*) FILTER (WHERE Orden > 2) FROM ListaPrueba", ";2");
        lista("GROUP BY y HAVING",
              "SELECT CASE WHEN Orden <= 2 THEN 'bajo' ELSE 'alto' END AS g FROM ListaPrueba "
              "GROUP BY g HAVING COUNT(*) >= 2 ORDER BY g",
              ";alto;bajo");
        lista("GROUP BY con COUNT",
              "SELECT length(Nombre) || ':' || COUNT(*) FROM ListaPrueba GROUP BY length(Nombre) "
              "ORDER BY length(Nombre)",
              ";1:2;7:1;16:1");
        lista("DISTINCT", "SELECT DISTINCT length(Nombre) FROM ListaPrueba WHERE Orden <= 2", ";1");
        lista("WITH",
              "WITH c AS (SELECT Nombre, Orden FROM ListaPrueba WHERE Orden > 2) SELECT Nombre "
              "FROM c ORDER BY Orden",
              ";O'Brien;<VALOR A BUSCAR>");
        lista("WITH RECURSIVE",
              "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3) "
              "SELECT x FROM n",
              ";1;2;3");
        lista("UNION", "SELECT Nombre FROM ListaPrueba WHERE Orden = 1 UNION SELECT 'Z' ORDER BY 1",
              ";A;Z");
        lista("UNION ALL", "SELECT 'x' UNION ALL SELECT 'x'", ";x;x");
        lista("EXISTS",
              "SELECT Nombre FROM ListaPrueba l WHERE EXISTS (SELECT 1 FROM ListaPrueba m WHERE "
              "m.Orden = l.Orden + 2) ORDER BY Orden",
              ";A;B");
        lista("NOT EXISTS",
              "SELECT Nombre FROM ListaPrueba l WHERE NOT EXISTS (SELECT 1 FROM ListaPrueba m "
              "WHERE m.Orden = l.Orden + 2) ORDER BY Orden",
              ";O'Brien;<VALOR A BUSCAR>");
        lista("IN con subconsulta",
              "SELECT Nombre FROM ListaPrueba WHERE Orden IN (SELECT Orden FROM ListaPrueba WHERE "
              "Nombre = 'B')",
              ";B");
        lista("IN con lista", "SELECT Nombre FROM ListaPrueba WHERE Orden IN (1, 3) ORDER BY Orden",
              ";A;O'Brien");
        lista("BETWEEN",
              "SELECT Nombre FROM ListaPrueba WHERE Orden BETWEEN 2 AND 3 ORDER BY Orden",
              ";B;O'Brien");
        lista("IS NOT NULL",
              "SELECT Nombre FROM ListaPrueba WHERE Nombre IS NOT NULL AND Orden = 2", ";B");
        lista("subconsulta como valor", "SELECT (SELECT MAX(Orden) FROM ListaPrueba) + 1", ";5");
        lista("tabla derivada",
              "SELECT x.n FROM (SELECT Nombre AS n, Orden FROM ListaPrueba) AS x WHERE x.Orden = 2",
              ";B");
        // Quoted and in small letters because PostgreSQL stores unquoted names in lower case and
        // compares quoted ones exactly. SQLite ignores the case of names, so this spelling works
        // on both.
        lista("nombre entre comillas", "SELECT \"nombre\" FROM ListaPrueba WHERE Orden = 1", ";A");
        lista("alias entre comillas",
              "SELECT Nombre AS \"Nombre del ítem\" FROM ListaPrueba WHERE Orden = 1", ";A");
        lista("ROUND y ABS", "SELECT ROUND(7.456, 1) + ABS(-1)", ";8,5");
        lista("ROW_NUMBER",
              "SELECT ROW_NUMBER() OVER (ORDER BY Orden DESC) || ':' || Nombre FROM ListaPrueba "
              "ORDER BY Orden LIMIT 2",
              ";4:A;3:B");
        // The two names of length 1 share rank 1, and the next rank is 3 and not 2, as RANK leaves
        // a gap after a tie.
        lista("RANK",
              "SELECT RANK() OVER (ORDER BY length(Nombre)) FROM ListaPrueba ORDER BY Orden",
              ";1;1;3;4");
        lista("LAG",
              "SELECT COALESCE(LAG(Nombre) OVER (ORDER BY Orden), '-') FROM ListaPrueba ORDER BY "
              "Orden LIMIT 2",
              ";-;A");
        lista("PARTITION BY",
              "SELECT COUNT(*) OVER (PARTITION BY length(Nombre)) FROM ListaPrueba ORDER BY Orden",
              ";2;2;1;1");
        lista("ventana con nombre",
              "SELECT SUM(Orden) OVER w FROM ListaPrueba WINDOW w AS (ORDER BY Orden) ORDER BY "
              "Orden",
              ";1;3;6;10");
        lista("CURRENT_DATE",
              "SELECT CASE WHEN CURRENT_DATE > '2000-01-01' THEN 'hoy' ELSE 'no' END", ";hoy");
        lista("CURRENT_DATE en la condición",
              "SELECT Nombre FROM ListaPrueba WHERE CURRENT_DATE >= '2000-01-01' AND Orden = 1",
              ";A");
        lista("CURRENT_TIMESTAMP",
              "SELECT CASE WHEN CURRENT_TIMESTAMP > '2000-01-01 00:00:00' THEN 'ahora' END",
              ";ahora");
        lista("CURRENT_TIME", "SELECT CASE WHEN CURRENT_TIME IS NOT NULL THEN 'hora' END", ";hora");
        // From here the functions and casts exist on one kind of store only, or give different
        // results, so each store gets its own rows. A name may be used in both branches, since
        // just one of them runs.
        if (ClinicaPrueba::enPostgresql()) {
            lista("string_agg",
                  "SELECT string_agg(Nombre, ',' ORDER BY Orden) FROM ListaPrueba WHERE Orden <= 2",
                  ";A,B");
            // The lengths are sorted as text, which puts 16 before 7; sorting them as numbers
            // would give 1,7,16.
            lista("string_agg DISTINCT",
                  "SELECT string_agg(DISTINCT length(Nombre)::text, ',' ORDER BY "
                  "length(Nombre)::text) FROM ListaPrueba",
                  ";1,16,7");
            lista("ILIKE", "SELECT Nombre FROM ListaPrueba WHERE Nombre ILIKE '%bri%'", ";O'Brien");
            lista(":: a text", "SELECT Orden::text || 'º' FROM ListaPrueba WHERE Orden = 1", ";1º");
            lista(":: a character varying(n)",
                  "SELECT Orden::character varying(20) FROM ListaPrueba WHERE Orden = 1", ";1");
            lista("CAST a DATE", "SELECT CAST('2026-12-11' AS DATE)", ";2026-12-11");
            lista("CAST a CHAR(n)",
                  "SELECT CAST(Nombre AS CHAR(1)) FROM ListaPrueba WHERE Orden = 3", ";O");
            lista("SUBSTRING FROM FOR",
                  "SELECT SUBSTRING(Nombre FROM 1 FOR 3) FROM ListaPrueba WHERE Orden = 3", ";O'B");
            lista("left y split_part",
                  "SELECT left(Nombre, 2) || split_part('a-b', '-', 2) FROM ListaPrueba WHERE "
                  "Orden = 3",
                  ";O'b");
            lista("to_char", "SELECT to_char(DATE '2026-12-11', 'DD/MM/YYYY')", ";11/12/2026");
            lista("resta de fechas", "SELECT DATE '2026-12-11' - DATE '2026-12-01'", ";10");
            lista("EXTRACT", "SELECT EXTRACT(YEAR FROM DATE '2026-12-11')", ";2026");
            lista("date_trunc",
                  "SELECT to_char(date_trunc('month', DATE '2026-12-11'), 'YYYY-MM-DD')",
                  ";2026-12-01");
            lista("age", "SELECT EXTRACT(YEAR FROM age(DATE '2026-12-11', DATE '2000-01-01'))",
                  ";26");
            lista("INTERVAL", "SELECT to_char(DATE '2026-12-11' + INTERVAL '1 day', 'YYYY-MM-DD')",
                  ";2026-12-12");
            lista("now", "SELECT CASE WHEN now()::date = CURRENT_DATE THEN 'igual' END", ";igual");
            lista("CURRENT_TIMESTAMP(0)",
                  "SELECT CASE WHEN CURRENT_TIMESTAMP(0) <= now() + INTERVAL '1 second' THEN 'ok' "
                  "END",
                  ";ok");
            lista("LOCALTIMESTAMP", "SELECT CASE WHEN LOCALTIMESTAMP IS NOT NULL THEN 'ok' END",
                  ";ok");
            lista("md5", "SELECT md5('a')", ";0cc175b9c0f1b6a831c399e269772661");
            lista("array_length", "SELECT array_length(ARRAY[1, 2, 3], 1)", ";3");
            lista("regexp_matches", "SELECT (regexp_matches('abc123', '[0-9]+'))[1]", ";123");
            // The median of 1, 2, 3 and 4 lies between the two middle values, and percentile_cont
            // interpolates between them to 2.5.
            lista("percentile_cont",
                  "SELECT percentile_cont(0.5) WITHIN GROUP (ORDER BY Orden) FROM ListaPrueba",
                  ";2,5");
            lista("unaccent", "SELECT unaccent('Pérez')", ";Perez");
        } else {
            // The inner query sorts the names before they are joined, since the order inside
            // group_concat would otherwise not be set by the statement.
            lista("group_concat",
                  "SELECT group_concat(Nombre, ',') FROM (SELECT Nombre FROM ListaPrueba WHERE "
                  "Orden <= 2 ORDER BY Orden)",
                  ";A,B");
            // SQLite has no date type: DATE in a cast means a number, and the conversion takes the
            // digits at the start of the text and stops at the first hyphen. The PostgreSQL branch
            // expects the whole date.
            lista("CAST a DATE", "SELECT CAST('2026-12-11' AS DATE)", ";2026");
            lista("printf", "SELECT printf('%03d', Orden) FROM ListaPrueba WHERE Orden = 2",
                  ";002");
            lista("instr", "SELECT instr(Nombre, 'B') FROM ListaPrueba WHERE Orden = 3", ";3");
            lista("ifnull e iif",
                  "SELECT ifnull(NULL, 'x') || iif(Orden > 1, 'si', 'no') FROM ListaPrueba WHERE "
                  "Orden = 2",
                  ";xsi");
            lista("total", "SELECT total(Orden) FROM ListaPrueba", ";10");
            lista("strftime", "SELECT strftime('%d/%m/%Y', '2026-12-11')", ";11/12/2026");
            lista("julianday",
                  "SELECT CAST(julianday('2026-12-11') - julianday('2026-12-01') AS INTEGER)",
                  ";10");
            lista("date con modificador", "SELECT date('2026-12-11', 'start of month', '+1 day')",
                  ";2026-12-02");
            lista("datetime", "SELECT datetime('2026-12-11 08:00:00', '+1 hour')",
                  ";2026-12-11 09:00:00");
            lista("time", "SELECT time('08:00:00', '+30 minutes')", ";08:30:00");
            lista("date('now')", "SELECT CASE WHEN date('now') = CURRENT_DATE THEN 'igual' END",
                  ";igual");
            lista("strftime de hoy",
                  "SELECT CASE WHEN strftime('%Y', CURRENT_TIMESTAMP) >= '2000' THEN 'ok' END",
                  ";ok");
        }
    }

    void consultasOrdinarias()
    {
        QFETCH(QString, consulta);
        QFETCH(QString, valor);
        QFETCH(QString, lista);
        const QString leida = comoLaPagina(consulta, valor);
        // Checked ahead of the result, so that a query the page refuses fails with the logged
        // reason and not just with two texts that differ.
        QVERIFY2(lineasRegistro() == 0, registro().constData());
        QCOMPARE(leida, lista);
    }

    // The queries a clinic writes over its structures' own tables, with the
    // plain names it gave them in any letter case, give the stored values on
    // each store, through the page's list and search roads; one the store
    // refuses says the store's reason in the list's one item.
    void consultasSobreEstructuras_data()
    {
        // Columns have to be declared before rows in Qt Test, so this call must stay first. The
        // two rows added after it need to supply their values in the order of those columns:
        // query, typed value and expected list.
        consultasestructura::columnas();
        consultasestructura::filas();
        // The store's own words say why, whichever store it is.
        QTest::newRow("tabla que no está")
            << "SELECT cA FROM NOESTA" << QString()
            << kErrorLista + ": " +
                   (ClinicaPrueba::enPostgresql() ? "relation \"noesta\" does not exist"
                                                  : "no such table: NOESTA");
        QTest::newRow("búsqueda en una columna que no está")
            << "SELECT cB FROM VIEJA WHERE cA = <Valor a Buscar>"
            << "uno"
            << kErrorLista + ": " +
                   (ClinicaPrueba::enPostgresql() ? "column \"cb\" does not exist"
                                                  : "no such column: cB");
    }

    void consultasSobreEstructuras()
    {
        QFETCH(QString, consulta);
        QFETCH(QString, valor);
        QFETCH(QString, lista);
        QCOMPARE(comoLaPagina(consulta, valor), lista);
        // A query that works leaves no trace in the log and one that fails leaves a single line;
        // the expected text itself says which of the two a row is.
        QCOMPARE(lineasRegistro(), lista.startsWith(kErrorLista) ? 1 : 0);
    }

    // A list 5 cm wide cuts the store's reason it failed at its edge: the
    // person who opens it and points at the item reads the reason whole, in
    // the store's own words.
    void motivoEnteroAlSenalar()
    {
        // Uses a table that does not exist, so the list has a single item whose text is the
        // store's message. The wording depends on the store, as PostgreSQL reports the name in
        // lower case.
        QVERIFY(campo("Lista", "LSTBD", "ZUV5¶¶SELECT cA FROM NOESTA;ZUV Datos"));
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        const QString motivo = kErrorLista + ": " +
                               (ClinicaPrueba::enPostgresql() ? "relation \"noesta\" does not exist"
                                                              : "no such table: NOESTA");
        QCOMPARE(tag(p, "LST", 1), motivo);
        w->seleccionDocumento(1);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // Opens the list through its button, as the mouse would, because the test is about what a
        // user can see and not about the text in the tag, which was compared above.
        clicComoPersona(elemento<QWidget>(p, "LSTbtn", 1));
        auto *lista = ::control<QListWidget>(*w, "DocumentoLST_ListaLST");
        QTRY_VERIFY(lista->isVisible());
        QCOMPARE(lista->count(), 1);
        const QRect fila = lista->visualItemRect(lista->item(0));
        // Makes sure the text really is wider than the row. If it fitted, the help text would
        // prove nothing.
        QVERIFY(lista->fontMetrics().horizontalAdvance(motivo) > fila.width());
        // Sends the event that Qt creates when the pointer rests on a widget, with the row's
        // centre in the viewport's own and in global coordinates. This avoids waiting for the real
        // delay.
        QHelpEvent pide(QEvent::ToolTip, fila.center(),
                        lista->viewport()->mapToGlobal(fila.center()));
        QApplication::sendEvent(lista->viewport(), &pide);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), motivo);
        // The tooltip is a window shared by the whole application; hidden here, it cannot be taken
        // for one that belongs to a later test.
        QToolTip::hideText();
    }

    // An error from the store may quote the statement or the value in it, and a typed value can be
    // a patient's name. Both the shown text and the log must have the marker where the value was.
    void busquedaFallidaNoRegistraValor_data()
    {
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("lista"); // what the search gives
        const bool servidor = ClinicaPrueba::enPostgresql();
        QTest::newRow("tabla que no está")
            << "SELECT Nombre FROM NoExiste WHERE Nombre = `<Valor a Buscar>`;ZUV Datos"
            << kErrorLista + ": " +
                   (servidor ? "relation \"noexiste\" does not exist" : "no such table: NoExiste");
        // A server quotes the value its column cannot take; SQLite compares
        // it and finds nothing.
        QTest::newRow("valor que la columna no admite")
            << "SELECT cA FROM VIEJA WHERE NoDocumento = `<Valor a Buscar>`;ZUV Datos"
            << (servidor
                    ? kErrorLista + ": invalid input syntax for type smallint: \"<Valor a Buscar>\""
                    : QString());
    }

    void busquedaFallidaNoRegistraValor()
    {
        QFETCH(QString, consulta);
        QFETCH(QString, lista);
        // Opens a page with no fields at all. The search takes its configuration as an argument,
        // so no search box is needed, and the log holds nothing from the build.
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        const QString r = p->listas().subDocumentoOBJ_LoadBBD_Buscar(consulta, "secreto-Ana");
        // The store's reason, never the value typed.
        QCOMPARE(r, lista);
        // Holds for all rows, also where SQLite finds nothing and no error occurs. The checks on
        // the log's content follow only for the rows that expect a failure.
        QVERIFY(!registro().contains("secreto-Ana"));
        if (lista.startsWith(kErrorLista)) {
            QCOMPARE(lineasRegistro(), 1);
            QVERIFY(registro().contains("subDocumentoOBJ_LoadBBD_Buscar"));
            QVERIFY(registro().contains("<Valor a Buscar>"));
        }
        // An empty configuration has no query to run and gives the plain failure text, without a
        // reason after it.
        QCOMPARE(p->listas().subDocumentoOBJ_LoadBBD_Buscar("", "x"), kErrorLista);
    }

    // A page with the number fields "cpo1" (70) and "cpo2" (2), a short text
    // "nota" and the calculated field "res" with `formula`.
    std::unique_ptr<APLwDocumentos> paginaCalculo(const QString &formula,
                                                  const QString &nota = QString())
    {
        // The fields get the indices 1 to 4 in this order, and the tests use these numbers: CAL(4)
        // is the result. If a row cannot be written the answer is null, which the callers check
        // before they touch the page.
        if (!campo("cpo1", "NUMER", "ZUV5¶70¶") || !campo("cpo2", "NUMER", "ZUV5¶2¶", 3) ||
            !campo("nota", "TXTCT", "ZUV5¶" + nota + "¶", 5) ||
            !campo("res", "CPOCA", "ZUV5¶¶" + formula, 7))
            return nullptr;
        return abrir();
    }

    // With 70 and 2 the first formula is 70 / (2 × 2) = 17.5. A text field takes part if it reads
    // as a number, so "1,25" doubled is 2.5; an empty text and the date stamp both count as 0.
    void calculo_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("nota");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("dos veces") << "[cpo1]/([cpo2]*[cpo2])"
                                   << ""
                                   << "" << 17.5 << "17,5";
        QTest::newRow("con formato") << "[cpo1]/([cpo2]*[cpo2])"
                                     << "0.00"
                                     << "" << 17.5 << "17,50";
        QTest::newRow("texto con coma") << "[nota]*2"
                                        << ""
                                        << "1,25" << 2.5 << "2,5";
        QTest::newRow("texto vacío") << "[nota]+[cpo2]"
                                     << ""
                                     << "" << 2.0 << "2";
        QTest::newRow("sello de fecha") << "[Fecha]+1"
                                        << ""
                                        << "" << 1.0 << "1";
        QTest::newRow("sin referencias") << "1+2*3"
                                         << ""
                                         << "" << 7.0 << "7";
    }

    // The box stays at 0 until the calculation is asked for, and the formula waits in the button's
    // tag. After it the value is in the box's tag and the formatted text in the box.
    void calculo()
    {
        QFETCH(QString, formula);
        QFETCH(QString, formato);
        QFETCH(QString, nota);
        QFETCH(double, valor);
        QFETCH(QString, texto);
        auto w = paginaCalculo(formula, nota);
        QVERIFY(w);
        QVERIFY(fijar("res", "Formato", formato));
        // The format was changed after paginaCalculo() had opened its window, and that page does
        // not see it. This second window is built from the changed row and replaces the first one.
        w = abrir();
        PaginaCampos *p = w->pagina(1);
        auto *caja = elemento<QLineEdit>(p, "CAL", 4);
        QVERIFY(caja);
        QCOMPARE(caja->text(), QString("0"));
        QCOMPARE(tag(p, "CALbtn", 4), formula);
        QCOMPARE(elemento<QWidget>(p, "CALbtn", 4)->toolTip(), formula);
        QCOMPARE(elemento<QWidget>(p, "CALbtn", 4)->property("Picture").toString(),
                 QString("icoIgual"));
        p->calculos().subDocumentoOBJ_Calcular(4);
        QCOMPARE(controles::tag(caja).toDouble(), valor);
        QCOMPARE(caja->text(), texto);
        QVERIFY(m_clinica->plataforma()->mensajes.isEmpty());
    }

    // A calculation must use the number in the tag and not the text on screen. The box shows
    // "1.234", which with its point taken as a decimal sign would lead to 2.234 and not 1235.
    void calculoLeeValorNoTexto()
    {
        QVERIFY(campo("n", "NUMER", "ZUV5¶1234¶"));
        QVERIFY(fijar("n", "Formato", "#,##0"));
        QVERIFY(campo("mas", "CPOCA", "ZUV5¶¶[n]+1", 3));
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        QCOMPARE(elemento<QLineEdit>(p, "NUM", 1)->text(), QString("1.234"));
        p->calculos().subDocumentoOBJ_Calcular(2);
        QCOMPARE(controles::tag(elemento<QWidget>(p, "CAL", 2)).toDouble(), 1235.0);
    }

    // Three ways to fail: a name that is not on the page, a text that is no number, and a divisor
    // that works out at 2 - 2 = 0. The text in the second looks like a program call and must still
    // be handled as a bad number.
    void calculoFallido_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("nota");
        QTest::addColumn<QString>("error");
        QTest::newRow("campo inexistente") << "[typo]+1"
                                           << ""
                                           << "No se encontró el campo 'typo'";
        QTest::newRow("texto que no es número") << "[nota]+1"
                                                << "CreateObject(\"x\")"
                                                << "No coinciden los tipos";
        QTest::newRow("división por cero") << "[cpo1]/([cpo2]-2)"
                                           << ""
                                           << "División por cero";
    }

    // A failed calculation has to show in four places: ERR in the box, 0 in its tag, the error
    // colour on the frame, and one critical message titled with the field's title.
    void calculoFallido()
    {
        QFETCH(QString, formula);
        QFETCH(QString, nota);
        QFETCH(QString, error);
        auto w = paginaCalculo(formula, nota);
        QVERIFY(w);
        // A formula naming no field of its structure can never be worked
        // out: the entry says so as it opens, before the calculation says it.
        auto &mensajes = m_clinica->plataforma()->mensajes;
        const bool nombraOtro = formula.contains("typo");
        QCOMPARE(mensajes.size(), nombraOtro ? 1 : 0);
        if (nombraOtro)
            QVERIFY2(mensajes.at(0).mensaje.texto.contains("[typo]+1"),
                     qPrintable(mensajes.at(0).mensaje.texto));
        // Removes the notice given on opening, so that the count of 1 further down belongs to the
        // calculation alone. The variable is a reference to the live list, so it keeps up with new
        // messages.
        mensajes.clear();
        PaginaCampos *p = w->pagina(1);
        auto *caja = elemento<QLineEdit>(p, "CAL", 4);
        // Starts from 9, a value none of the formulas gives, so the 0 found afterwards must have
        // been written by the failed calculation.
        controles::fijarTag(caja, 9.0);
        p->calculos().subDocumentoOBJ_Calcular(4);
        QCOMPARE(caja->text(), QString("ERR"));
        QCOMPARE(controles::tag(caja).toDouble(), 0.0);
        QCOMPARE(elemento<QWidget>(p, "MCO", 4)->palette().color(QPalette::WindowText),
                 ui::vbColor(5987062));
        QCOMPARE(mensajes.size(), 1);
        QCOMPARE(mensajes.at(0).mensaje.texto, error);
        QCOMPARE(mensajes.at(0).mensaje.titulo, QString("Título res"));
        QCOMPARE(mensajes.at(0).mensaje.icono, ui::IconoMensaje::Critico);

        // A good formula afterwards brings the normal frame back.
        controles::fijarTag(elemento<QWidget>(p, "CALbtn", 4), "[cpo2]");
        // Runs on the same page with a formula that only reads cpo2, which is 2. Text and frame
        // colour must both recover from the error, without the page being built again.
        p->calculos().subDocumentoOBJ_Calcular(4);
        QCOMPARE(caja->text(), QString("2"));
        QCOMPARE(elemento<QWidget>(p, "MCO", 4)->palette().color(QPalette::WindowText),
                 ui::vbColor(14737632));
    }

    // An empty formula is not an error of calculation: the user gets a notice, the earlier value 3
    // stays in tag and text, and the frame goes back to its normal colour.
    void formulaVacia()
    {
        auto w = paginaCalculo("");
        QVERIFY(w);
        PaginaCampos *p = w->pagina(1);
        auto *caja = elemento<QLineEdit>(p, "CAL", 4);
        auto *marco = elemento<QWidget>(p, "MCO", 4);
        controles::fijarTag(caja, 3.0);
        caja->setText("3");
        // Paints the frame in the error colour by hand, since otherwise the normal colour at the
        // end would be there from the start and prove nothing.
        QPalette error = marco->palette();
        error.setColor(QPalette::WindowText, ui::vbColor(5987062));
        marco->setPalette(error);
        p->calculos().subDocumentoOBJ_Calcular(4);
        const auto &mensajes = m_clinica->plataforma()->mensajes;
        QCOMPARE(mensajes.size(), 1);
        QCOMPARE(mensajes.at(0).mensaje.texto,
                 QString("Lo siento, al parecer no hay cálculo a realizar. Por favor revise la "
                         "configuración del campo"));
        QCOMPARE(mensajes.at(0).mensaje.botones, ui::BotonesMensaje::Aceptar);
        QCOMPARE(controles::tag(caja).toDouble(), 3.0);
        QCOMPARE(caja->text(), QString("3"));
        QCOMPARE(marco->palette().color(QPalette::WindowText), ui::vbColor(14737632));
    }

    void ordenDeDependencias()
    {
        // "total" (first on the page) reads "sub", placed after it.
        QVERIFY(campo("n", "NUMER", "ZUV5¶5¶"));
        // Refers to a field that has a higher index. Working the page from top to bottom would use
        // the old 0 of "sub" and give 0 in place of 60.
        QVERIFY(campo("total", "CPOCA", "ZUV5¶¶[sub]*10", 3));
        QVERIFY(campo("sub", "CPOCA", "ZUV5¶¶[n]+1", 5));
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        // Asking for "total" alone must work out "sub" first: 5 + 1 = 6, and then 6 × 10 = 60. The
        // check of index 3 shows that the intermediate result is stored too.
        p->calculos().subDocumentoOBJ_Calcular(2);
        QCOMPARE(controles::tag(elemento<QWidget>(p, "CAL", 3)).toDouble(), 6.0);
        QCOMPARE(controles::tag(elemento<QWidget>(p, "CAL", 2)).toDouble(), 60.0);
        // Sets text and tag together, because setText() by itself does not change the number the
        // formulas read. With 7, "sub" becomes 8 and "total" 80.
        elemento<QLineEdit>(p, "NUM", 1)->setText("7");
        controles::fijarTag(elemento<QWidget>(p, "NUM", 1), 7.0);
        p->calculos().proCalcularTodos();
        QCOMPARE(elemento<QLineEdit>(p, "CAL", 2)->text(), QString("80"));
        QVERIFY(m_clinica->plataforma()->mensajes.isEmpty());
    }

    // Every kind through its descriptor on the entry page: the row builds the
    // element its descriptor names, a required field as built is checked by
    // its kind's rule (numbers start at 0), and a template value put in comes
    // back as the stored column.
    void descriptoresEnPagina_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("datos");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QVariant>("guardado"); // invalid: the kind stores no column
        QTest::addColumn<bool>("novedadVacio");
        // An invalid QVariant marks the kinds that store no column. The test looks at isValid()
        // and then expects an empty set of columns for the page.
        const QVariant ninguno;
        const struct {
            structures::TipoCampo tipo;
            const char *datos;
            const char *valor;
            QVariant guardado;
            bool novedadVacio;
        } casos[] = {
            {structures::TipoCampo::Titulo, "ZUV5¶¶", "x", ninguno, false},
            {structures::TipoCampo::TituloSeparador, "ZUV5¶¶", "x", ninguno, false},
            {structures::TipoCampo::TextoCorto, "ZUV5¶¶", "Dolor", QString("Dolor"), true},
            {structures::TipoCampo::TextoAmplio, "ZUV5¶¶", "a{ENTER}b", QString("a\nb"), true},
            {structures::TipoCampo::Numero, "ZUV5¶¶", "7", qlonglong(7), false},
            {structures::TipoCampo::NumeroIncrementable, "ZUV5¶¶INC:1;MIN:0;MAX:255", "7",
             qlonglong(7), false},
            {structures::TipoCampo::Listado, "ZUV5¶¶A;B", "B", QString("B"), true},
            {structures::TipoCampo::ListadoBD, "ZUV5¶¶SELECT Nombre FROM ListaPrueba", "B",
             QString("B"), true},
            {structures::TipoCampo::OpcionSiNo, "ZUV5¶¶", "SI", true, false},
            {structures::TipoCampo::Fecha, "ZUV5¶¶", "05/03/2026", QDate(2026, 3, 5), true},
            {structures::TipoCampo::Imagen, "ZUV5¶¶", "x", ninguno, false},
            {structures::TipoCampo::BuscarBD, "ZUV5¶¶SELECT Nombre FROM ListaPrueba", "B",
             QString("B"), true},
            {structures::TipoCampo::Calculado, "ZUV5¶¶2*3", "12", QString("12"), false},
        };
        // Ties the table to the program's list of kinds: a kind added there without a case here
        // makes this comparison fail, so no descriptor goes untested.
        QCOMPARE(int(std::size(casos)), structures::descriptoresCampo().size());
        for (const auto &c : casos) {
            const QString codigo = structures::descriptorCampo(c.tipo).codigo();
            QTest::newRow(qPrintable(codigo))
                << codigo << QString(c.datos) << QString(c.valor) << c.guardado << c.novedadVacio;
        }
    }

    // Takes one kind through its whole life: find its descriptor, build a required field, check it
    // empty, put a value in and read back the column that would be saved. The steps share one
    // page, so their order matters.
    void descriptoresEnPagina()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, datos);
        QFETCH(QString, valor);
        QFETCH(QVariant, guardado);
        QFETCH(bool, novedadVacio);
        const structures::DescriptorCampo *tipo = structures::descriptorCampo(codigo);
        QVERIFY(tipo);
        QVERIFY(campo("cpoA", codigo, datos));
        // Gives the field the format its kind starts with, since campo() writes an empty one.
        QVERIFY(fijar("cpoA", "Formato", tipo->inicial().Formato));
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        QVERIFY(p);
        QCOMPARE(tag(p, "TTL", 1), "cpoA¶" + codigo + "¶SR");
        QCOMPARE(p->descriptorCampo(1), tipo);
        if (tipo->arregloValor())
            QVERIFY(p->control(*tipo->arregloValor(), 1));

        // A required field without a value is marked only if its kind can be empty. Numbers
        // already hold 0, and a yes/no field left unticked counts as answered, so neither is
        // expected to be marked.
        QCOMPARE(verificacion::marcarCampos(*p), novedadVacio);

        QString problema;
        QVERIFY2(ponerValorCampo(*p, 1, valor, structures::leerMomentoPlantilla, &problema),
                 qPrintable(problema));
        const auto columnas = columnasPagina(*p);
        // For kinds without a column the test ends here. The value was still put in without an
        // error, so a template that names such a field does no harm.
        if (!guardado.isValid()) {
            QVERIFY(columnas.isEmpty());
            return;
        }
        QCOMPARE(columnas.size(), 1);
        QCOMPARE(columnas.at(0).first, QString("cpoA"));
        // Compares types as well as content: a number comes back as an integer, a date as a date
        // and a yes/no as a boolean, while a calculated field gives text. The "12" put in is kept,
        // though its formula 2*3 would give 6.
        QCOMPARE(columnas.at(0).second, guardado);
        // A value its kind takes breaks no rule; a search's box is settled
        // only by a search that found it.
        QCOMPARE(verificacion::marcarCampos(*p), tipo->tipo() == structures::TipoCampo::BuscarBD);
    }

    // Fields "a" and "b" need each other, so neither can ever be worked out. The calculation has
    // to notice this and not go round for ever, and "c", which has no part in the cycle, must
    // still get its 6.
    void cicloDeReferencias()
    {
        QVERIFY(campo("a", "CPOCA", "ZUV5¶¶[b]+1"));
        QVERIFY(campo("b", "CPOCA", "ZUV5¶¶[a]+1", 3));
        QVERIFY(campo("c", "CPOCA", "ZUV5¶¶2*3", 5));
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        p->calculos().proCalcularTodos();
        QCOMPARE(elemento<QLineEdit>(p, "CAL", 1)->text(), QString("ERR"));
        QCOMPARE(elemento<QLineEdit>(p, "CAL", 2)->text(), QString("ERR"));
        QCOMPARE(elemento<QLineEdit>(p, "CAL", 3)->text(), QString("6"));
        // Both fields of the cycle fail, but the cycle is reported as one problem with one log
        // line.
        QCOMPARE(lineasRegistro(), 1);
        QVERIFY(registro().contains("subDocumentoOBJ_Calcular"));
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the slots. The .moc file
// has to be included after the class, because a class with Q_OBJECT defined in a .cpp file gets
// its meta-object code that way.
QTEST_MAIN(TstPaginaCampos)
#include "tst_paginacampos.moc"
