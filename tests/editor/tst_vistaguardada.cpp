/*
 * Checks the window that shows a clinical entry read-only, driven against a real test database.
 * The clinic database and its two data tables are created once, and before each test the rows, the
 * session and the clock go back to a known state. A test first writes the structure rows, and for
 * a stored entry also its data row, header and document list, because the window reads them when a
 * document is added or an entry opened. It then takes one of two paths: a new entry switched to
 * its stored view, or an entry loaded by history and number. The results are read back from the
 * page's controls by array name and index, and compared as text, state and rectangles in twips.
 * Later tests show the window for real, to measure whether lines of text fit their boxes.
 */
#include "data/Bd.h"
#include "data/Sesion.h"
#include "documents/EntradaGuardada.h"
#include "documents/PaginaCampos.h"
#include "documents/PanelImagenes.h"
#include "documents/PanelPrescripciones.h"
#include "documents/VistaGuardada.h"
#include "editor/APLwDocumentos.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/Disposicion.h"
#include "structures/TipoCampo.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <memory>
#include <tuple>

using namespace documents;
using editor::APLwDocumentos;

namespace
{
// Twips of a stored centimetre size, as the page converts them.
double cm(double c)
{
    // The narrowing to float has to happen before the conversion: 0.6 as a float is not the same
    // number as 0.6 as a double, and the expected rectangles must carry the same rounding as the
    // page's.
    return twipsDeCentimetros(float(c));
}
} // namespace

// The read-only view of an entry: right after storing it, and when a stored
// entry is opened again from the store.
class TstVistaGuardada : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // Holds the templates, references and archive folders for the whole run. `init` empties tables
    // but not these folders, so signature and image files written by one test stay there for the
    // next ones.
    QTemporaryDir m_raiz;
    // Last value given to a field's Orden. It runs on across structures within one test and goes
    // back to 0 in `init`.
    int m_orden = 0;

    // Adds one field to a structure, with left margin 1 cm and width 5 cm fixed; `superior` and
    // `alto` are also centimetres. `datos` carries the default value between the two ¶ signs, so
    // "ZUV5¶Dolor¶" starts the field with "Dolor" and "ZUV5¶¶" starts it empty.
    bool campo(const QString &nombre, const QString &objeto, const QString &datos = "ZUV5¶¶",
               double superior = 1, double alto = 1, const QString &formato = "",
               const QString &documento = "Consulta")
    {
        // Raised before the insert, so the first field gets order 1. On a page, index 0 belongs to
        // the date stamp, which is why the first field is found at index 1 of the control arrays.
        ++m_orden;
        return m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
            "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, Activo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {documento, m_orden, nombre, "Título " + nombre, objeto, "1", QString::number(superior),
             "5", QString::number(alto), formato, "50", datos, "1", true});
    }

    // An entry's header row.
    bool encabezado(const QString &noHistoria, int no, const QString &hora = "08:49:08",
                    const QString &autor = "Administrador")
    {
        // The date is fixed at 11 December 2026, a Friday, which the expected stamps spell out as
        // "Viernes". The hour stays a text, so a test can store it in several notations.
        return m_clinica->ejecutar(
            "INSERT INTO Documentos (NoHistoria, NoDocumento, "
            "Clasificacion, Fecha, Hora, RegistroUsuario) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            {noHistoria, no, "Confidencial", QDate(2026, 12, 11), hora, autor});
    }

    // Attaches a structure to an entry. An entry can have several of these rows, and each one
    // becomes a page of the window, as `dosDocumentosBajoUnTitulo` shows.
    bool documentoC(const QString &noHistoria, int no, const QString &estructura)
    {
        return m_clinica->ejecutar(
            "INSERT INTO DocumentosC (NoHistoria, NoDocumento, Documento) VALUES (?, ?, ?)",
            {noHistoria, no, estructura});
    }

    // Structure "Consulta": a short text, a yes/no, a number with a format,
    // a separator, a date and a title; its data table with one row.
    void estructuraConsulta(const QString &noHistoria, int no)
    {
        // A failed check in this helper returns from the helper and not from the test that called
        // it; the test runs on, already marked as failed.
        QVERIFY(campo("cpo1", "TXTCT"));
        QVERIFY(campo("sino", "OSINO", "ZUV5¶¶", 3));
        QVERIFY(campo("peso", "NUMER", "ZUV5¶¶", 5, 1, "#,##0.00"));
        QVERIFY(campo("sep", "TTSEP", "ZUV5¶¶", 7, 2));
        QVERIFY(campo("dia", "FECHA", "ZUV5¶¶", 10));
        QVERIFY(campo("tit", "TTULO", "ZUV5¶¶", 12));
        // Columns are matched to fields by name. "sep" and "tit" have none, because a separator
        // and a title hold no value; they still take up indices 4 and 6 on the page.
        QVERIFY(m_clinica->ejecutar("INSERT INTO Consulta (NoHistoria, NoDocumento, cpo1, "
                                    "sino, peso, dia) VALUES (?, ?, ?, ?, ?, ?)",
                                    {noHistoria, no, "Dolor", true, 1234.5, QDate(2026, 3, 5)}));
    }

    QByteArray registro() const
    {
        // A log that can't be opened reads as empty, the same as no log at all, so a test that
        // needs an entry in it must look for the text itself.
        QFile f(m_clinica->programa() + "SE.log");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Looks up control `i` of one of the page's arrays, for example "VIEW" and 1 for the value box
    // of the first field. A null page gives null, so a missing page shows up as a failed check
    // where the caller tests the result.
    template <class T> static T *elemento(PaginaCampos *p, const char *arreglo, int i)
    {
        return p ? p->control<T>(QString("DocumentoOBJ_") + arreglo, i) : nullptr;
    }

    // The marker "<ninguna>" keeps a missing box apart from a box with empty text: a separator
    // must give the marker, an empty text field must give "".
    static QString vista(PaginaCampos *p, int i)
    {
        auto *v = elemento<QPlainTextEdit>(p, "VIEW", i);
        return v ? v->toPlainText() : QString("<ninguna>");
    }

    // Rounds to whole twips, so that rectangles can be compared exactly. Expected values computed
    // in doubles go through the same `toRect` in the tests.
    static QRect enTwips(const QWidget *w)
    {
        const RectTwips r = controles::rectTwips(w);
        return QRectF(r.Lateral, r.Superior, r.Ancho, r.Alto).toRect();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Built once for the whole run, as Qt Test calls this slot before the first test. What
        // tests change in the database therefore outlives them unless `init` puts it back.
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        for (const char *carpeta : {"Plantillas", "Referencias", "Archivo"})
            QVERIFY(QDir(m_raiz.path()).mkpath(carpeta));
        // The data table bears the structure's code as its name and the fields' names as its
        // columns. A field added with `campo` needs its column here before a stored entry can be
        // read whole.
        QVERIFY(m_clinica->ejecutar("CREATE TABLE Consulta (NoHistoria VARCHAR(15), "
                                    "NoDocumento INTEGER, cpo1 VARCHAR(50), sino "
                                    "BOOLEAN, peso DOUBLE PRECISION, dia DATE)"));
        QVERIFY(m_clinica->ejecutar("CREATE TABLE Control (NoHistoria VARCHAR(15), "
                                    "NoDocumento INTEGER, nota VARCHAR(50))"));
        QVERIFY(m_clinica->agregarUsuario("Dra Ruiz", "clave1"));
    }

    // Qt Test calls this before each test function and again before each of its data rows, so rows
    // of one table don't see each other's entries.
    void init()
    {
        for (const char *tabla : {"EstructuraDocumentosD", "Documentos", "DocumentosC",
                                  "DocumentosP", "DocumentosD", "Consulta", "Control"})
            QVERIFY(m_clinica->ejecutar(QString("DELETE FROM %1").arg(tabla)));
        // The users themselves must stay, since "Dra Ruiz" is added once in `initTestCase`. Just
        // the signature preferences go back to NULL, which counts as wanting the signature image.
        QVERIFY(m_clinica->ejecutar("UPDATE Usuarios SET KXpreferenciaDCFirma = ?, "
                                    "KXpreferenciaDCFirmaL1 = ?, KXpreferenciaDCFirmaL2 = ?",
                                    {QVariant(), QVariant(), QVariant()}));
        // The log is a file beside the program and would otherwise still hold the errors of
        // earlier tests, which `registro` would then return.
        QFile::remove(m_clinica->programa() + "SE.log");
        // The session is global, so it is reset first and filled afterwards; the other order would
        // wipe the connection and the folders.
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvUsuarioNombre = "Administrador";
        s.ZUVGLvSesionFecha = QDate(2026, 12, 11);
        // The folder paths end in a slash because file names are appended to them directly, as the
        // signature and image tests do.
        s.ZUVGLvCarpetaPlantillas = m_raiz.path() + "/Plantillas/";
        s.ZUVGLvCarpetaReferencias = m_raiz.path() + "/Referencias/";
        s.ZUVGLvCarpetaArchivo = m_raiz.path() + "/Archivo/";
        // The clock says 9 December while the session date is 11 December. A stamp of
        // "11/DIC/2026, 8:49:08 AM" on a new entry thus shows its date coming from the session and
        // its time from the clock.
        m_clinica->plataforma()->momento = QDateTime(QDate(2026, 12, 9), QTime(8, 49, 8));
        // The messages pile up in the shared clinic. Without this, tests that expect no error, or
        // exactly one, would count those of earlier tests.
        const_cast<QStringList &>(m_clinica->erroresMostrados()).clear();
        m_clinica->plataforma()->mensajes.clear();
        m_orden = 0;
    }

    // ---- after storing ----

    void guardadoMuestraTextosPorClase_data()
    {
        // Each row gives a kind of field, its default value and the text expected in the view. An
        // empty yes/no reads "No" while an empty text stays empty, and the number alone is aligned
        // right, with a point for thousands: 1234 with "#,##0" gives "1.234".
        QTest::addColumn<QString>("objeto");
        QTest::addColumn<QString>("datos");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("derecha");
        QTest::newRow("sí") << "OSINO"
                            << "ZUV5¶SI¶"
                            << ""
                            << "Sí" << false;
        QTest::newRow("no") << "OSINO"
                            << "ZUV5¶¶"
                            << ""
                            << "No" << false;
        QTest::newRow("número") << "NUMER"
                                << "ZUV5¶1234¶"
                                << "#,##0"
                                << "1.234" << true;
        QTest::newRow("texto vacío") << "TXTCT"
                                     << "ZUV5¶¶"
                                     << ""
                                     << "" << false;
        QTest::newRow("texto") << "TXTCT"
                               << "ZUV5¶Dolor¶"
                               << ""
                               << "Dolor" << false;
    }

    void guardadoMuestraTextosPorClase()
    {
        QFETCH(QString, objeto);
        QFETCH(QString, datos);
        QFETCH(QString, formato);
        QFETCH(QString, texto);
        QFETCH(bool, derecha);
        QVERIFY(campo("c", objeto, datos, 2, 1, formato));
        APLwDocumentos w;
        w.proFormDatos_Encabezado(QString(), QString(), QString(), QString()); // a new entry
        w.proModulo_Documento_Agregar("Consulta", "Consulta", true, 0);
        PaginaCampos *p = w.pagina(1);
        const QRect marco = enTwips(elemento<QFrame>(p, "MCO", 1));

        w.proFormDatos_MostrarGuardado();

        QCOMPARE(vista(p, 1), texto);
        auto *v = elemento<QPlainTextEdit>(p, "VIEW", 1);
        QVERIFY(v->isReadOnly());
        QVERIFY(v->isVisibleTo(p));
        QCOMPARE(v->frameShape(), QFrame::NoFrame);
        // Masked with AlignRight, so vertical or other alignment flags can't upset the comparison;
        // for a text field the masked value must be 0.
        QCOMPARE(v->document()->defaultTextOption().alignment() & Qt::AlignRight,
                 derecha ? Qt::AlignRight : Qt::AlignmentFlag(0));
        // Under the field's line and 180 twips lower than the field, as when opened.
        QCOMPARE(enTwips(v),
                 QRect(marco.left(), marco.top() + 45, marco.width(), marco.height() - 180));
        QCOMPARE(v->property("TabIndex").toInt(), 1);
        // The frame is a dotted line now, the editable controls are gone.
        auto *linea = elemento<QFrame>(p, "MCO", 1);
        QCOMPARE(enTwips(linea), QRect(marco.topLeft(), QSize(marco.width(), 15)));
        QCOMPARE(linea->property("BorderStyle").toInt(), 3);
        // The three arrays cover the editable controls of the kinds in the data table. Whichever
        // one this row's field used must no longer exist, not just be hidden.
        for (const char *a : {"TXT", "NUM", "OSN"})
            QVERIFY(!elemento<QWidget>(p, a, 1));
        // The same state, 2 and without changes, is expected when an entry is opened from the
        // store; 0 stands for nothing loaded, as in `entradaInexistenteNoMuestraNada`.
        QCOMPARE(w.estado().ZUVDOCvFormDatosProceso, 2);
        QVERIFY(!w.estado().ZUVDOCvFormDatosCambios);
    }

    // The stamp takes the page's index 0, with weekday and seconds, while the summary label shows
    // the same moment without them.
    void guardadoSelloYResumen()
    {
        QVERIFY(campo("c", "TXTCT"));
        APLwDocumentos w;
        w.proModulo_Documento_Agregar("Consulta", "Consulta", true, 0);
        PaginaCampos *p = w.pagina(1);
        const QRect marco = enTwips(elemento<QFrame>(p, "MCO", 0));
        w.proFormDatos_MostrarGuardado();
        QCOMPARE(::control<QLabel>(w, "PanelResumen_LBL", 1)->text(),
                 QString("11/DIC/2026, 8:49 AM"));
        QCOMPARE(vista(p, 0), QString("Viernes 11/DIC/2026, 8:49:08 AM"));
        // The stamp's box is moved 45 twips down but keeps the frame's full height, where the box
        // of a field loses 180 twips.
        QCOMPARE(enTwips(elemento<QWidget>(p, "VIEW", 0)), marco.translated(0, 45));
        QVERIFY(elemento<QLabel>(p, "ETQ", 0)->isHidden());
        QVERIFY(::control<QLineEdit>(w, "ItemListTXT", 1)->isReadOnly());
    }

    // A title, a separator and an image get no value box, so the stamp's box is the one left. They
    // keep their indices 1 to 3 in the caption array, and the image keeps its picture label at 3.
    void guardadoSinCamposDeValor()
    {
        QVERIFY(campo("t", "TTULO"));
        QVERIFY(campo("s", "TTSEP", "ZUV5¶¶", 3));
        QVERIFY(campo("i", "IMGEN", "ZUV5¶¶", 5));
        APLwDocumentos w;
        w.proFormDatos_Encabezado(QString(), QString(), QString(), QString()); // a new entry
        w.proModulo_Documento_Agregar("Consulta", "Consulta", true, 0);
        PaginaCampos *p = w.pagina(1);
        w.proFormDatos_MostrarGuardado();
        QCOMPARE(p->indices("DocumentoOBJ_VIEW"), QList<int>{0});
        QVERIFY(elemento<QWidget>(p, "VIEW", 0)->isVisibleTo(p));
        QVERIFY(elemento<QLabel>(p, "IMG", 3));
        QCOMPARE(p->indices("DocumentoOBJ_TTL"), (QList<int>{0, 1, 2, 3}));
    }

    void guardadoSeleccionaLaPrimeraFila()
    {
        QVERIFY(campo("c", "TXTCT"));
        APLwDocumentos w;
        // Added with false, the document gets its page, but the list stays on row 0 and the page
        // hidden. The stored view has to move to row 1 and bring the page up by itself.
        w.proModulo_Documento_Agregar("Consulta", "Consulta", false, 0);
        QCOMPARE(::control<ui::Rejilla>(w, "PanelDocumentosLST")->filaSeleccionada(), 0);
        QVERIFY(w.pagina(1)->isHidden());
        w.proFormDatos_MostrarGuardado();
        QCOMPARE(::control<ui::Rejilla>(w, "PanelDocumentosLST")->filaSeleccionada(), 1);
        QVERIFY(w.pagina(1)->isVisibleTo(&w));
    }

    // The view right after storing lays out as the same entry opened from
    // the store: each value box in the same place, none over the caption of
    // the field under it (the fields here lie as close as the designer lets them).
    void guardadoComoAbierto()
    {
        // The designed gaps are equal. The first box ends at 1 cm + 360 + 1 cm - 180, near 1314
        // twips, and the next caption starts at 2.6 cm, near 1474: about 160 twips free. The
        // yes/no at 4.2 cm, 0.6 cm high, ends near 2901 with the next caption near 3062, again
        // about 160. A box that grew or slid further would cover the caption below it.
        QVERIFY(campo("cpo1", "TXTCT", "ZUV5¶¶", 1, 1));
        QVERIFY(campo("peso", "NUMER", "ZUV5¶¶", 2.6, 1, "#,##0.00"));
        QVERIFY(campo("sino", "OSINO", "ZUV5¶¶", 4.2, 0.6));
        QVERIFY(campo("dia", "FECHA", "ZUV5¶¶", 5.4, 1));
        QVERIFY(m_clinica->ejecutar("INSERT INTO Consulta (NoHistoria, NoDocumento, cpo1, "
                                    "sino, peso, dia) VALUES (?, ?, ?, ?, ?, ?)",
                                    {"H1", 1, "Dolor", true, 72.5, QDate(2026, 3, 5)}));
        QVERIFY(encabezado("H1", 1));
        QVERIFY(documentoC("H1", 1, "Consulta"));
        APLwDocumentos guardada;
        // This window shows the empty defaults of the structure, while the other one shows the
        // stored values. Geometry and font can be compared between them, but not the texts.
        guardada.proFormDatos_Encabezado(QString(), QString(), QString(), QString());
        guardada.proModulo_Documento_Agregar("Consulta", "Consulta", true, 0);
        guardada.proFormDatos_MostrarGuardado();
        APLwDocumentos abierta;
        abierta.proFormDatos_Mostrar("Ana", "H1", "Consulta", "Consulta", 1);
        PaginaCampos *g = guardada.pagina(1);
        PaginaCampos *a = abierta.pagina(1);
        QVERIFY(g && a);
        // Index 0 is the stamp and 1 to 4 are the fields. The last field has no caption after it,
        // so the lookup of caption 5 gives null and the overlap check is skipped.
        for (int i = 0; i <= 4; ++i) {
            auto *vg = elemento<QPlainTextEdit>(g, "VIEW", i);
            auto *va = elemento<QPlainTextEdit>(a, "VIEW", i);
            QVERIFY2(vg && va, qPrintable(QString::number(i)));
            QCOMPARE(vg->geometry(), va->geometry());
            QCOMPARE(vg->font(), va->font());
            // (The date stamp lies in the page's heading, beside the first caption.)
            if (QLabel *siguiente = i > 0 ? elemento<QLabel>(g, "TTL", i + 1) : nullptr)
                QVERIFY2(vg->geometry().bottom() < siguiente->geometry().top(),
                         qPrintable(QString("%1 sobre %2").arg(i).arg(i + 1)));
        }
    }

    // ---- showing a stored entry ----

    void mostrarEntrada()
    {
        estructuraConsulta("H1", 1);
        QVERIFY(encabezado("H1", 1));
        QVERIFY(documentoC("H1", 1, "Consulta"));
        APLwDocumentos w;
        // The structure's code and its title differ here on purpose of the check: the label must
        // show "Consulta externa" and keep "Consulta" in its Tag, and the state holds both apart.
        w.proFormDatos_Mostrar("Ana Pérez", "H1", "Consulta", "Consulta externa", 1);
        QVERIFY2(m_clinica->erroresMostrados().isEmpty(),
                 qPrintable(m_clinica->erroresMostrados().join("\n")));
        QCOMPARE(w.estado().ZUVDOCvFormDatosProceso, 2);
        QVERIFY(!w.estado().ZUVDOCvFormDatosCambios);
        QCOMPARE(::control<QLabel>(w, "PanelResumen_LBL", 1)->text(),
                 QString("11/DIC/2026, 8:49 AM"));
        QCOMPARE(::control<QLabel>(w, "PanelResumen_LBL", 2)->text(), QString("Consulta externa"));
        QCOMPARE(::control<QLabel>(w, "PanelResumen_LBL", 2)->property("Tag").toString(),
                 QString("Consulta"));
        QCOMPARE(w.estado().ZUVDOCvEstructuraPrincipal, QString("Consulta"));
        QCOMPARE(w.estado().ZUVDOCvTituloPrincipal, QString("Consulta externa"));
        QCOMPARE(::control<QLabel>(w, "PanelResumen_LBL", 3)->text(), QString("Administrador"));
        QCOMPARE(::control<QLineEdit>(w, "ItemListTXT", 1)->text(), QString("Confidencial"));
        QCOMPARE(w.documentos(), 1);
        PaginaCampos *p = w.pagina(1);
        QVERIFY(p && p->isVisibleTo(&w));
        // The caption's tag joins the field's name and its kind with ¶. The stamp has one too,
        // though no structure row describes it.
        QCOMPARE(controles::tag(elemento<QLabel>(p, "TTL", 0)).toString(), QString("Fecha¶FECHA"));
        QCOMPARE(vista(p, 0), QString("Viernes 11/DIC/2026, 8:49:08 AM"));
        QCOMPARE(controles::tag(elemento<QLabel>(p, "TTL", 1)).toString(), QString("cpo1¶TXTCT"));
        QCOMPARE(elemento<QLabel>(p, "TTL", 1)->text(), QString("Título cpo1"));
        QCOMPARE(vista(p, 1), QString("Dolor"));
        QCOMPARE(vista(p, 2), QString("Sí"));
        // The stored 1234.5 is shaped by the field's own format "#,##0.00", with a point for
        // thousands and a comma for decimals.
        QCOMPARE(vista(p, 3), QString("1.234,50"));
        QVERIFY(
            elemento<QPlainTextEdit>(p, "VIEW", 3)->document()->defaultTextOption().alignment() &
            Qt::AlignRight);
        // Stored as 2026-03-05 and shown with the day first. Day and month are different numbers,
        // so swapping them would fail here.
        QCOMPARE(vista(p, 5), QString("05/03/2026"));
        // Indices 4 and 6 are the separator and the title: the numbering counts them, so the date
        // keeps index 5 even though 4 has no value box.
        QCOMPARE(vista(p, 4), QString("<ninguna>"));
        QCOMPARE(vista(p, 6), QString("<ninguna>"));
        // Row geometry: title, line and value box.
        const double ml = cm(1), ms = cm(1), ta = cm(5), th = cm(1);
        QCOMPARE(enTwips(elemento<QLabel>(p, "TTL", 1)), QRectF(ml, ms, ta, 300).toRect());
        QCOMPARE(enTwips(elemento<QFrame>(p, "MCO", 1)), QRectF(ml, ms + 315, ta, 15).toRect());
        // The box lies 45 twips under the line, hence 315 + 45 = 360 below the caption's top. With
        // 1 cm near 567 twips, it starts near 927 and is near 387 high, the same result as the
        // path right after storing.
        QCOMPARE(enTwips(elemento<QWidget>(p, "VIEW", 1)),
                 QRectF(ml, ms + 360, ta, th - 180).toRect());
        // A separator's line is as high as the field.
        QCOMPARE(enTwips(elemento<QFrame>(p, "MCO", 4)),
                 QRectF(ml, cm(7) + 315, ta, cm(2)).toRect());
        QVERIFY(elemento<QPlainTextEdit>(p, "VIEW", 1)->isReadOnly());
    }

    // A stored text longer than a field now holds (stored before the bound)
    // is shown up to the bound, and the view says how much more is kept:
    // never cut without a word, never held up for minutes.
    void valorGuardadoLargo_data()
    {
        const int maximo = structures::kLargoTextoMaximo;
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("corto") << "TXTAM"
                               << "Dolor";
        QTest::newRow("justo en una línea") << "TXTAM" << QString(maximo, 'x');
        // Each repetition counts two characters, so half the bound repeated fills it exactly, for
        // an even bound.
        QTest::newRow("justo en muchas líneas") << "TXTAM" << QString("x\n").repeated(maximo / 2);
        // Longer than the bound in stored characters, yet within it, because CR LF counts one.
        // With a bound of 10, five repetitions are 15 characters stored but count as 10, and the
        // text must come back uncut.
        QTest::newRow("justo en líneas CR LF") << "TXTAM" << QString("x\r\n").repeated(maximo / 2);
        QTest::newRow("uno de más") << "TXTAM" << QString(maximo + 1, 'x');
        QTest::newRow("uno de más en líneas CR LF")
            << "TXTAM" << QString("x\r\n").repeated(maximo / 2) + "x";
        QTest::newRow("un millón") << "TXTAM" << QString(1000000, 'y');
        QTest::newRow("texto corto de más") << "TXTCT" << QString(maximo + 7, 'z');
    }
    void valorGuardadoLargo()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, guardado);
        const int maximo = structures::kLargoTextoMaximo;
        const QString mostrado = documents::textoValorGuardado(tipo, guardado, QString());
        // A line break counts one, stored as CR LF or as LF.
        const QString puesto = QString(guardado).replace("\r\n", "\n");
        if (puesto.size() <= maximo) {
            QCOMPARE(mostrado, guardado);
            return;
        }
        const QString visto = QString(mostrado).replace("\r\n", "\n");
        // Over the bound, the first `maximo` characters must be whole, followed by a line break
        // and a notice of under 200 characters that gives the number left out. For the row with
        // `maximo` + 7 characters the notice has to contain 7.
        QVERIFY(visto.startsWith(puesto.left(maximo) + "\n"));
        QVERIFY(visto.size() < maximo + 200);
        QVERIFY2(visto.mid(maximo).contains(QString::number(puesto.size() - maximo)),
                 qPrintable(visto.mid(maximo)));
    }

    void horaGuardada_data()
    {
        // The header's hour may be stored in 24-hour form or with AM/PM, even as "a. m."; the
        // stamp has one form for them all, so "14:05:00" becomes "2:05:00 PM".
        QTest::addColumn<QString>("hora");
        QTest::addColumn<QString>("sello");
        QTest::newRow("24 horas") << "08:49:08"
                                  << "Viernes 11/DIC/2026, 8:49:08 AM";
        QTest::newRow("tarde") << "14:05:00"
                               << "Viernes 11/DIC/2026, 2:05:00 PM";
        QTest::newRow("12 horas") << "8:49:08 PM"
                                  << "Viernes 11/DIC/2026, 8:49:08 PM";
        QTest::newRow("a. m.") << "8:49:08 a. m."
                               << "Viernes 11/DIC/2026, 8:49:08 AM";
    }

    void horaGuardada()
    {
        QFETCH(QString, hora);
        QFETCH(QString, sello);
        QVERIFY(campo("nota", "TXTCT", "ZUV5¶¶", 1, 1, "", "Control"));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO Control (NoHistoria, NoDocumento, nota) VALUES (?, ?, ?)",
            {"H1", 1, "x"}));
        QVERIFY(encabezado("H1", 1, hora));
        QVERIFY(documentoC("H1", 1, "Control"));
        APLwDocumentos w;
        w.proFormDatos_Mostrar("Ana", "H1", "Control", "Control", 1);
        QCOMPARE(vista(w.pagina(1), 0), sello);
    }

    void autorEliminadoSinFirma()
    {
        QVERIFY(campo("nota", "TXTCT", "ZUV5¶¶", 1, 1, "", "Control"));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO Control (NoHistoria, NoDocumento, nota) VALUES (?, ?, ?)",
            {"H1", 1, "x"}));
        // The header names an author who has no row in Usuarios. The entry must open as usual,
        // with an empty signature image and line, and without an error message.
        QVERIFY(encabezado("H1", 1, "08:49:08", "Ya No Existe"));
        QVERIFY(documentoC("H1", 1, "Control"));
        APLwDocumentos w;
        w.proFormDatos_Mostrar("Ana", "H1", "Control", "Control", 1);
        QCOMPARE(w.estado().ZUVDOCvFormDatosProceso, 2);
        QCOMPARE(w.documentos(), 1);
        QCOMPARE(vista(w.pagina(1), 1), QString("x"));
        PaginaCampos *p = w.pagina(1);
        QVERIFY(control<QLabel>(*p, "DocumentoPAGFirmaIMG")->pixmap().isNull());
        QCOMPARE(control<QLabel>(*p, "DocumentoPAGFirmaL1")->text(), QString());
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    void entradaInexistenteNoMuestraNada()
    {
        // There is no header for this history and number. That is not treated as an error: the
        // window stays without documents and shows no message.
        APLwDocumentos w;
        w.proFormDatos_Mostrar("Ana", "H9", "Control", "Control", 7);
        QCOMPARE(w.estado().ZUVDOCvFormDatosProceso, 0); // nothing loaded
        QCOMPARE(w.documentos(), 0);
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QVERIFY(m_clinica->plataforma()->mensajes.isEmpty());
    }

    void firmaSegunPreferencia_data()
    {
        QTest::addColumn<QVariant>("preferencia");
        QTest::addColumn<bool>("imagen");
        QTest::newRow("falsa") << QVariant(false) << false;
        QTest::newRow("verdadera") << QVariant(true) << true;
        // A user who has not set the preference, stored as NULL, gets the image, so NULL must not
        // be read as false.
        QTest::newRow("NULL") << QVariant() << true;
    }

    void firmaSegunPreferencia()
    {
        QFETCH(QVariant, preferencia);
        QFETCH(bool, imagen);
        QImage firma(40, 20, QImage::Format_RGB32);
        firma.fill(Qt::black);
        const QString ruta = data::sesion().ZUVGLvCarpetaReferencias + "KXD_FirmaE_Dra Ruiz.res";
        // The format is given by hand because ".res" tells Qt nothing about the kind of image. The
        // name is the one `entrada::rutaFirma` builds from the author's name.
        QVERIFY(firma.save(ruta, "PNG"));
        QVERIFY(m_clinica->ejecutar("UPDATE Usuarios SET KXpreferenciaDCFirma = ?, "
                                    "KXpreferenciaDCFirmaL1 = ? WHERE Nombre = ?",
                                    {preferencia, "Médica general", "Dra Ruiz"}));
        QVERIFY(campo("nota", "TXTCT", "ZUV5¶¶", 1, 1, "", "Control"));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO Control (NoHistoria, NoDocumento, nota) VALUES (?, ?, ?)",
            {"H1", 1, "x"}));
        QVERIFY(encabezado("H1", 1, "08:49:08", "Dra Ruiz"));
        QVERIFY(documentoC("H1", 1, "Control"));
        APLwDocumentos w;
        w.proFormDatos_Mostrar("Ana", "H1", "Control", "Control", 1);
        QCOMPARE(w.estado().ZUVDOCvFirmaImagen.isEmpty(), !imagen);
        PaginaCampos *p = w.pagina(1);
        QCOMPARE(control<QLabel>(*p, "DocumentoPAGFirmaIMG")->pixmap().isNull(), !imagen);
        // The preference governs just the image. The first signature line shows in all three rows,
        // and the second, left NULL, reads as empty text.
        QCOMPARE(control<QLabel>(*p, "DocumentoPAGFirmaL1")->text(), QString("Médica general"));
        QCOMPARE(control<QLabel>(*p, "DocumentoPAGFirmaL2")->text(), QString());
    }

    void nombreDeAutorQueSaleDeLaCarpeta()
    {
        // An author's name with path parts gives no path at all, even when the preference asks for
        // the image, since the name becomes part of a file name. A plain name depends on the
        // preference: 0 gives none, NULL gives the path.
        QCOMPARE(entrada::rutaFirma("/r/", "../x", QVariant(true)), QString());
        QCOMPARE(entrada::rutaFirma("/r/", "a/b", QVariant()), QString());
        QCOMPARE(entrada::rutaFirma("/r/", "Dra Ruiz", QVariant(0)), QString());
        QVERIFY(entrada::rutaFirma("/r/", "Dra Ruiz", QVariant())
                    .endsWith("/r/KXD_FirmaE_Dra Ruiz.res"));
    }

    void dosDocumentosBajoUnTitulo()
    {
        // The apostrophe in the history number has to survive each query that stores or reads it;
        // pasted into the SQL text, it would end the literal early.
        estructuraConsulta("H'1", 3);
        QVERIFY(campo("nota", "TXTCT", "ZUV5¶¶", 1, 1, "", "Control"));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO Control (NoHistoria, NoDocumento, nota) VALUES (?, ?, ?)",
            {"H'1", 3, "Sin novedad"}));
        QVERIFY(encabezado("H'1", 3));
        QVERIFY(documentoC("H'1", 3, "Consulta"));
        QVERIFY(documentoC("H'1", 3, "Control"));
        QVERIFY(m_clinica->ejecutar("INSERT INTO DocumentosP (NoHistoria, NoDocumento, Nombre, "
                                    "Prescripcion) VALUES (?, ?, ?, ?)",
                                    {"H'1", 3, "Prescripción No. 1", "Reposo"}));
        APLwDocumentos w;
        w.proFormDatos_Mostrar("Ana", "H'1", "Consulta", "Historia", 3);
        QVERIFY2(m_clinica->erroresMostrados().isEmpty(),
                 qPrintable(m_clinica->erroresMostrados().join("\n")));
        QCOMPARE(w.documentos(), 2);
        QCOMPARE(::control<ui::Rejilla>(w, "PanelDocumentosLST")->celda(1, 1), QString("Historia"));
        QCOMPARE(::control<ui::Rejilla>(w, "PanelDocumentosLST")->celda(2, 1), QString("Historia"));
        QCOMPARE(vista(w.pagina(1), 1), QString("Dolor"));
        // This field was added seventh, after the six of "Consulta", yet it is value 1 of its
        // page: the indices start again on each page and don't follow Orden.
        QCOMPARE(vista(w.pagina(2), 1), QString("Sin novedad"));
        QVERIFY(w.pagina(1) != w.pagina(2));
        QCOMPARE(::control<ui::Rejilla>(w, "PanelPrescripcionesLST")->filas(), 1);
        // Filling the prescriptions list while loading must not count as an edit by the user.
        QVERIFY(!w.estado().ZUVDOCvFormDatosCambios);
    }

    void imagenesPorNumero()
    {
        QVERIFY(campo("nota", "TXTCT", "ZUV5¶¶", 1, 1, "", "Control"));
        // No structure is attached to this entry, so what the window loads here comes from
        // DocumentosD and the image files.
        QVERIFY(encabezado("H1", 1));
        QImage dibujo(10, 10, QImage::Format_RGB32);
        dibujo.fill(Qt::red);
        const QString carpeta = data::sesion().ZUVGLvCarpetaArchivo;
        for (const char *n : {"H1-1-IMG100.jpg", "H1-1-IMG02.jpg", "H1-1-IMG11.jpg"})
            QVERIFY(dibujo.save(carpeta + n, "JPG"));
        // Four images are listed but IMG05 has no file, so three are expected. They are ordered by
        // number, 2, 11, 100; ordered as text, 100 would come before 11.
        const QStringList archivos{"H1-1-IMG100.jpg", "H1-1-IMG11.jpg", "H1-1-IMG05.jpg",
                                   "H1-1-IMG02.jpg"};
        for (const QString &a : archivos)
            QVERIFY(m_clinica->ejecutar("INSERT INTO DocumentosD (NoHistoria, NoDocumento, "
                                        "Nombre, Archivo) VALUES (?, ?, ?, ?)",
                                        {"H1", 1, "Foto " + a.mid(8, 3), a}));
        // The captions come from three characters after "IMG": "100" for the longest name, but
        // "02." and "11." for the others, which explains the point in the expected tooltips.
        APLwDocumentos w;
        w.proFormDatos_Mostrar("Ana", "H1", "Control", "Control", 1);
        QCOMPARE(::control<documents::PanelImagenes>(w, "PanelImagenes")->ZUVDOCvImagenesCant(), 3);
        QCOMPARE(::control<documents::PanelImagenes>(w, "PanelImagenes")->miniatura(1)->toolTip(),
                 QString("Foto 02."));
        QCOMPARE(::control<documents::PanelImagenes>(w, "PanelImagenes")->miniatura(2)->toolTip(),
                 QString("Foto 11."));
        QCOMPARE(::control<documents::PanelImagenes>(w, "PanelImagenes")->miniatura(3)->toolTip(),
                 QString("Foto 100"));
    }

    void numeroDeImagen_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<int>("numero");
        // The digits after the last "IMG" count: "IMG7-1-IMG11.jpg" has the same letters in its
        // history number and must give 11, not 7. A name without them gives -1.
        QTest::newRow("dos cifras") << "H1-1-IMG02.jpg" << 2;
        QTest::newRow("tres cifras") << "H1-1-IMG100.jpg" << 100;
        QTest::newRow("IMG en la historia") << "IMG7-1-IMG11.jpg" << 11;
        QTest::newRow("sin número") << "foto.jpg" << -1;
    }

    void numeroDeImagen()
    {
        QFETCH(QString, archivo);
        QFETCH(int, numero);
        QCOMPARE(entrada::numeroImagen(archivo), numero);
    }

    void columnaFaltanteSeInformaYSigue()
    {
        // The Control table has no "falta" column, so reading this document fails. It is attached
        // before "Consulta", to show that the one after it is still read.
        QVERIFY(campo("falta", "TXTCT", "ZUV5¶¶", 1, 1, "", "Control"));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO Control (NoHistoria, NoDocumento, nota) VALUES (?, ?, ?)",
            {"H1", 1, "x"}));
        estructuraConsulta("H1", 1);
        QVERIFY(encabezado("H1", 1));
        QVERIFY(documentoC("H1", 1, "Control"));
        QVERIFY(documentoC("H1", 1, "Consulta"));
        APLwDocumentos w;
        w.proFormDatos_Mostrar("Ana", "H1", "Consulta", "Historia", 1);
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        QVERIFY(registro().contains("proGeneral_Documento_Mostrar"));
        // The log names the procedure that failed but must not carry the entry's history number in
        // this form.
        QVERIFY(!registro().contains("H1-"));
        // The document that couldn't be read still counts and keeps page 1, so the good one is
        // found on page 2.
        QCOMPARE(w.documentos(), 2);
        QCOMPARE(vista(w.pagina(2), 1), QString("Dolor"));
    }

    void codigoDeEstructuraInvalido()
    {
        QVERIFY(encabezado("H1", 1));
        // The structure's code serves as a table name, which can't be bound as a value in SQL. A
        // code that is no plain name must end in one reported error, with the entries still
        // readable.
        QVERIFY(documentoC("H1", 1, "Con;DROP TABLE x"));
        APLwDocumentos w;
        w.proFormDatos_Mostrar("Ana", "H1", "Consulta", "Historia", 1);
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        QVERIFY(registro().contains("proGeneral_Documento_Mostrar"));
        QVERIFY(data::Bd::consultar(m_clinica->cadenaDatos(), "SELECT * FROM Documentos").ok);
    }

    void altoSigueAlCampoMasBajo()
    {
        // The second field in order sits above the first one.
        QVERIFY(campo("bajo", "TXTCT", "ZUV5¶¶", 10, 1, "", "Control"));
        QVERIFY(campo("nota", "TXTCT", "ZUV5¶¶", 2, 1, "", "Control"));
        // The column exists for this test alone, because the table is shared by the whole run.
        QVERIFY(m_clinica->ejecutar("ALTER TABLE Control ADD COLUMN bajo VARCHAR(50)"));
        QVERIFY(m_clinica->ejecutar("INSERT INTO Control (NoHistoria, NoDocumento, nota, bajo) "
                                    "VALUES (?, ?, ?, ?)",
                                    {"H1", 1, "a", "b"}));
        QVERIFY(encabezado("H1", 1));
        QVERIFY(documentoC("H1", 1, "Control"));
        APLwDocumentos w;
        w.proFormDatos_Mostrar("Ana", "H1", "Control", "Control", 1);
        // Dropped before the comparisons, so that a failed one can't leave the column behind for
        // later tests.
        QVERIFY(m_clinica->ejecutar("ALTER TABLE Control DROP COLUMN bajo"));
        PaginaCampos *p = w.pagina(1);
        // Bottom of the box of the field at 10 cm: near 5669 + 360 + 567 - 180, or 6416 twips. The
        // signature frame goes 180 below it. Following the last field in order, at 2 cm, would
        // give a bottom near 1881 and put the signature above the other field.
        const double abajo = cm(10) + 360 + cm(1) - 180;
        QCOMPARE(p->altoTwips(), qRound(abajo + 600 + PaginaCampos::kAltoFirma));
        QCOMPARE(controles::rectTwips(control<QFrame>(*p, "DocumentoPAGFirmaFRM")).Superior,
                 abajo + 180);
    }

private:
    // Entry 1 of "H1" stored with `valor` in the Control structure's "nota".
    bool notaGuardada(const QString &valor)
    {
        // Stops at the first insert that fails. It stands in a plain private section because Qt
        // Test runs private slots as tests. The "nota" field itself must be added with `campo`
        // beforehand.
        return m_clinica->ejecutar("INSERT INTO Control (NoHistoria, NoDocumento, nota) "
                                   "VALUES (?, ?, ?)",
                                   {"H1", 1, valor}) &&
               encabezado("H1", 1) && documentoC("H1", 1, "Control");
    }

    // What the layout check finds cut in the window's boxes of several lines.
    static QStringList lineasCortadas(QWidget &w)
    {
        QStringList cortes;
        // Picks the findings by their wording, so this phrase has to stay the same as the one the
        // layout check writes; other kinds of finding are left out.
        for (const QString &f : revisarDisposicion(w, QSize(1920, 1080)))
            if (f.contains("no muestra entera la línea"))
                cortes << f;
        return cortes;
    }

private Q_SLOTS:
    // A text field as low as the date stamp (0.6 cm) shows its stored value
    // whole, in the page's font, and keeps its designed rectangle.
    void valorDeCampoBajoSeMuestraEntero()
    {
        // The designed box is 0.6 cm less 180 twips, near 160 twips or 8 points, which is less
        // than the 11.25-point font. The value must be whole without a smaller font or a larger
        // rectangle.
        QVERIFY(campo("nota", "TXTCT", "ZUV5¶¶", 2, 0.6, "", "Control"));
        QVERIFY(notaGuardada("Dolor lumbar de 3 dias"));
        APLwDocumentos w;
        w.proFormDatos_Mostrar("Ana", "H1", "Control", "Control", 1);
        w.show();
        // The layout check measures the widgets as laid out on screen, so the window has to be
        // exposed before it runs.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        PaginaCampos *p = w.pagina(1);
        auto *v = elemento<QPlainTextEdit>(p, "VIEW", 1);
        QVERIFY(v && v->isVisibleTo(&w));
        QCOMPARE(v->toPlainText(), QString("Dolor lumbar de 3 dias"));
        QCOMPARE(v->font().pointSizeF(), 11.25);
        QCOMPARE(enTwips(v), QRectF(cm(1), cm(2) + 360, cm(5), cm(0.6) - 180).toRect());
        const QStringList cortes = lineasCortadas(w);
        QVERIFY2(cortes.isEmpty(), qPrintable(cortes.join('\n')));
    }

    // A long text of two lines in a field of 1.2 cm shows whole lines: none
    // is cut at the box's bottom.
    void dosLineasEnCampoDe12()
    {
        // The designed box has about 680 - 180 = 500 twips, or 25 points, and two lines of 11.25
        // points take 22.5 before line spacing and margins. There is next to nothing to spare.
        QVERIFY(campo("nota", "TXTAM", "ZUV5¶¶", 2, 1.2, "", "Control"));
        QVERIFY(notaGuardada("Dolor lumbar\nde 3 dias"));
        APLwDocumentos w;
        w.proFormDatos_Mostrar("Ana", "H1", "Control", "Control", 1);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *v = elemento<QPlainTextEdit>(w.pagina(1), "VIEW", 1);
        QVERIFY(v && v->isVisibleTo(&w));
        QCOMPARE(v->font().pointSizeF(), 11.25);
        const QStringList cortes = lineasCortadas(w);
        QVERIFY2(cortes.isEmpty(), qPrintable(cortes.join('\n')));
    }

    // A long text whose lines fit in its field shows them all: the box's
    // text fits its viewport, with nothing to scroll, and the box stays
    // within the field. The same just stored and opened from the store.
    void lineasCabenSinDesplazar_data()
    {
        QTest::addColumn<double>("alto");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("abierta");
        QTest::addColumn<int>("lineas");
        // `lineas` counts lines as laid out, not line breaks: the "partidas" case has no break in
        // its text and must wrap into two within the 5 cm width. Each case is run for both paths,
        // which makes sixteen rows.
        const QList<std::tuple<const char *, double, QString, int>> casos{
            {"una línea, 1 cm", 1.0, "Dolor lumbar", 1},
            {"una línea, 1,2 cm", 1.2, "Dolor lumbar", 1},
            {"dos líneas, 1,2 cm", 1.2, "Dolor lumbar\nde 3 dias", 2},
            {"dos líneas partidas, 1,2 cm", 1.2, "Dolor lumbar de tres dias sin fiebre", 2},
            {"dos líneas, 1,5 cm", 1.5, "Dolor lumbar\nde 3 dias", 2},
            {"dos líneas, 2 cm", 2.0, "Dolor lumbar\nde 3 dias", 2},
            {"tres líneas, 2 cm", 2.0, "Dolor lumbar\nde 3 dias\nsin fiebre", 3},
            {"tres líneas, 3 cm", 3.0, "Dolor lumbar\nde 3 dias\nsin fiebre", 3},
        };
        for (const auto &[nombre, alto, texto, lineas] : casos)
            for (bool abierta : {false, true})
                QTest::newRow(
                    qPrintable(QString("%1, %2").arg(nombre, abierta ? "abierta" : "guardada")))
                    << alto << texto << abierta << lineas;
    }

    void lineasCabenSinDesplazar()
    {
        QFETCH(double, alto);
        QFETCH(QString, texto);
        QFETCH(bool, abierta);
        QFETCH(int, lineas);
        APLwDocumentos w;
        if (abierta) {
            QVERIFY(campo("nota", "TXTAM", "ZUV5¶¶", 2, alto, "", "Control"));
            QVERIFY(notaGuardada(texto));
            w.proFormDatos_Mostrar("Ana", "H1", "Control", "Control", 1);
        } else {
            // For an entry not yet stored, the text comes in as the field's default between the ¶
            // signs. It must therefore hold no ¶ itself.
            QVERIFY(campo("nota", "TXTAM", "ZUV5¶" + texto + "¶", 2, alto, "", "Control"));
            w.proFormDatos_Encabezado(QString(), QString(), QString(), QString());
            w.proModulo_Documento_Agregar("Control", "Control", true, 0);
        }
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Switched after the window is on screen, as when a user stores the entry being edited, so
        // the new boxes have to size themselves in a window already laid out.
        if (!abierta)
            w.proFormDatos_MostrarGuardado();
        // Lets pending resize and layout events run; measured before them, the viewport could
        // still have its earlier size.
        QCoreApplication::processEvents();
        auto *v = elemento<QPlainTextEdit>(w.pagina(1), "VIEW", 1);
        QVERIFY(v && v->isVisibleTo(&w));
        QCOMPARE(v->toPlainText(), texto);
        QCOMPARE(v->font().pointSizeF(), 11.25);
        const QTextDocument *d = v->document();
        // The top margin lies above the first block; the last one holds the bottom margin.
        double altoTexto = d->documentMargin();
        int puestas = 0;
        for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
            // The height is asked for before the line count, since asking for it lays out the
            // block whose lines are then counted.
            altoTexto += d->documentLayout()->blockBoundingRect(b).height();
            puestas += b.layout()->lineCount();
        }
        QCOMPARE(puestas, lineas);
        QVERIFY2(altoTexto <= v->viewport()->height(),
                 qPrintable(QString("%1 líneas de %2 píxeles en %3")
                                .arg(lineas)
                                .arg(altoTexto)
                                .arg(v->viewport()->height())));
        // Checked besides the height, because a plain text box scrolls by lines: a maximum of 0
        // means there is no line to scroll to.
        QCOMPARE(v->verticalScrollBar()->maximum(), 0);
        // The field's frame starts 315 twips under its top and is `alto` high, which gives its
        // bottom. The designed box ends at 360 - 180 = 180 plus `alto`, so it has 135 twips to
        // grow by before it leaves the field.
        const int fondoCampo = ui::Twips::aPixeles(cm(2) + 315 + cm(alto));
        QVERIFY2(v->geometry().bottom() < fondoCampo,
                 qPrintable(QString("la caja llega a %1, el campo a %2")
                                .arg(v->geometry().bottom())
                                .arg(fondoCampo)));
        QVERIFY(lineasCortadas(w).isEmpty());
    }
};

// Supplies `main` with a QApplication, which the widgets need. The moc file is included below it
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TstVistaGuardada)
#include "tst_vistaguardada.moc"
