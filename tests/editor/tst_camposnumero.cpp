#include "core/Servicios.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "documents/ArreglosCampos.h"
#include "documents/PaginaCampos.h"
#include "documents/VerificarEntrada.h"
#include "editor/APLwDocumentos.h"
#include "editor/ImpresionEntrada.h"
#include "engine/EntornoDatos.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/DocumentosFalsos.h"
#include "printing/DisenoDocumento.h"
#include "printing/InformeDocumento.h"
#include "printing/LectorPdf.h"
#include "printing/VisorDocumentoDatos.h"
#include "structures/TablaDatos.h"
#include "ui/BotonPlano.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <optional>

using namespace documents;
using editor::APLwDocumentos;

namespace
{

// The formats the designer offers for numbers, and the sizes.
const QStringList kFormatos{"0", "0,00", "#,##", "#.##0", "#.##0,00", "$ #.##0", "0%", "0,00%"};
// The position in this list is shared: it picks the limit in kMaximos and forms the column names
// "n0" to "n2" and "n0_0" to "n2_7", so a size added here needs its limit there too.
const QStringList kTamanos{"Byte (0 a 255)", "Entero (-32.768 a 32.767 )",
                           "Largo (-2.147.483.648 a 2.147.483.647)"};
// Upper limit of each size, in the order of kTamanos. They are 64-bit so that kMaximos[t] + 1 in
// tecleo_data() gives 2147483648 instead of overflowing.
const qint64 kMaximos[] = {255, 32767, 2147483647};

// Thousands grouped with '.': "1234567" -> "1.234.567".
QString agrupado(const QString &digitos)
{
    QString r;
    for (int i = 0; i < digitos.size(); ++i) {
        // A dot goes in wherever the digits still to come are a multiple of three: for "1234567"
        // that is before index 1 (6 left) and index 4 (3 left). The i > 0 test keeps "123" from
        // becoming ".123". Only plain digits are expected, since a minus sign would be counted as
        // one.
        if (i > 0 && (digitos.size() - i) % 3 == 0)
            r += '.';
        r += digitos.at(i);
    }
    return r;
}

// What a whole number shows under each offered format, written out here
// rather than asked of the program's formatter.
QString mostrado(const QString &formato, qint64 n)
{
    // Zero is a bare "0" under every format, with no decimals, "$" or "%", so it has to be caught
    // before the table below would give "0,00" or "0%".
    if (n == 0)
        return QStringLiteral("0");
    const QString d = QString::number(n);
    // The percent formats only append the sign and do not multiply by 100: 79 under "0%" is "79%".
    // "#,##" shows no grouping, so 1234 stays "1234" there but is "1.234" under "#.##0".
    const std::map<QString, QString> textos{{"0", d},
                                            {"0,00", d + ",00"},
                                            {"#,##", d},
                                            {"#.##0", agrupado(d)},
                                            {"#.##0,00", agrupado(d) + ",00"},
                                            {"$ #.##0", "$ " + agrupado(d)},
                                            {"0%", d + "%"},
                                            {"0,00%", d + ",00%"},
                                            {"#,##0.00", agrupado(d) + ",00"}};
    // at() throws on a format missing from the table, so a format added to kFormatos without its
    // expected text stops the test instead of comparing with an empty string.
    return textos.at(formato);
}

// The lines of a printed PDF: its words grouped by page and height, left to right.
QStringList lineasPdf(const QString &ruta)
{
    QVector<PalabraPdf> palabras = palabrasPdf(ruta);
    // Orders by page, then height, then left edge. Heights are rounded to whole units before
    // comparing, which keeps the ordering consistent for the sort; a "nearly equal" tolerance
    // would not be transitive.
    std::sort(palabras.begin(), palabras.end(), [](const PalabraPdf &a, const PalabraPdf &b) {
        const int ya = qRound(a.caja.center().y());
        const int yb = qRound(b.caja.center().y());
        return std::tie(a.pagina, ya) < std::tie(b.pagina, yb) ||
               (std::tie(a.pagina, ya) == std::tie(b.pagina, yb) && a.caja.left() < b.caja.left());
    });
    QStringList lineas;
    const PalabraPdf *anterior = nullptr;
    for (const PalabraPdf &p : palabras) {
        // Uses the same rounding as the sort, so words of one line are already neighbours here.
        // Joining them with one space turns "$" and "1.205" back into "$ 1.205", the form
        // mostrado() gives. The first word has no predecessor and starts a line, so last() is not
        // reached on an empty list.
        if (anterior && anterior->pagina == p.pagina &&
            qRound(anterior->caja.center().y()) == qRound(p.caja.center().y()))
            lineas.last() += ' ' + p.texto;
        else
            lineas << p.texto;
        anterior = &p;
    }
    return lineas;
}

} // namespace

// Number fields typed on a shown entry window with the keyboard and the
// mouse, stored, and read back on every road a stored value takes: the view
// after the store, the documents pane and the two printouts.
class TstCamposNumero : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    RecuperacionFalsa m_recuperacion;
    // Filled in initTestCase() with a pointer to m_recuperacion. Being declared after it, this is
    // destroyed first, so the substitution ends while the object it points to still exists.
    std::optional<core::Sustitucion<core::RecuperacionDocumentos>> m_enLugarDeRecuperacion;
    std::optional<core::SustitucionVentana> m_confirmacion;
    QTemporaryDir m_archivo;
    QString m_pdf; // where the printer dialog sends the next job
    // Number of the last field added by campo(). It starts from 0 in each test, so the first field
    // gets 1, matching the index caja() and control() take.
    int m_orden = 0;

    bool campo(const QString &estructura, const QString &nombre, const QString &objeto,
               const QString &tamano, const QString &formato)
    {
        // Counting first makes the order start at 1. The same number sets the vertical position,
        // so fields do not overlap and can be clicked: the first is at 2.5, the second at 4.
        ++m_orden;
        return m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
            "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, Activo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {estructura, m_orden, nombre, "Título " + nombre, objeto, "1",
             QString::number(1 + 1.5 * m_orden), "8", "1", formato, tamano, "ZUV5¶¶", "0", true});
    }

    bool tabla(const QString &nombre, const QVector<structures::CampoRegistro> &campos)
    {
        // Creates the real table that stores the entries, while campo() only describes a field of
        // the form. A column must exist here under the same name before a test can store a value
        // in it.
        data::Conexion c(m_clinica->cadenaDatos());
        const structures::SentenciaTabla s = structures::sentenciaCrearTabla(c, nombre, campos);
        // The short-circuit runs the statement only when the connection is open and the statement
        // could be built; any of the three failing gives false for the caller's QVERIFY.
        return c.abierta() && s.ok && c.ejecutar(s.sql).ok;
    }

    static structures::CampoRegistro columna(const QString &nombre, const QString &objeto,
                                             const QString &tamano)
    {
        structures::CampoRegistro c;
        c.Campo = nombre;
        c.Objeto = objeto;
        c.Tamano = tamano;
        return c;
    }

    // A new entry of patient "77" on `estructura`, shown and active.
    static std::unique_ptr<APLwDocumentos> abrir(const QString &estructura)
    {
        auto w = std::make_unique<APLwDocumentos>();
        w->proFormDatos_Encabezado(QString(), "77", QString(), QString());
        w->proModulo_Documento_Agregar(estructura, estructura, true, 0);
        w->show();
        w->activateWindow();
        // Focus checks and Tab need an active window, as QApplication::focusWidget() reports
        // nothing otherwise. A window that does not become active in time comes back as null,
        // which each test verifies before using it.
        return QTest::qWaitForWindowActive(w.get()) ? std::move(w) : nullptr;
    }

    static QLineEdit *caja(APLwDocumentos &w, int i)
    {
        // Null when there is no first page or no number box at that index. The index counts all
        // fields of the page, not just numbers: with a text field ahead, the number box is 2.
        return w.pagina(1) ? w.pagina(1)->control<QLineEdit>(arreglo::NUM, i) : nullptr;
    }

    QVariant guardado(const QString &estructura, const QString &columna) const
    {
        const auto r = data::Bd::consultar(
            m_clinica->cadenaDatos(),
            "SELECT " + columna + " FROM " + estructura + " WHERE NoHistoria = ?", {"77"});
        // Exactly one row must exist for the patient. None, or more than one, gives the marker
        // text, which textoQueNoEsNumero() uses to show that nothing was stored.
        return r.filas.size() == 1 ? r.valor(0, columna) : QVariant("<sin fila>");
    }

    // Types `digitos` one key at a time into the focused box: each key is
    // taken while the number stays within the size, refused (the box
    // unchanged) past it. Returns the digits the box kept.
    static QString teclear(QLineEdit *e, const QString &digitos, qint64 maximo)
    {
        // What the box should hold so far. With a limit of 255, typing "256" takes 2 and 25, then
        // refuses the 6 because 256 is too large, and "25" is returned; "1234" ends as "123".
        QString tomado;
        for (const QChar d : digitos) {
            const QString antes = e->text();
            QTest::keyClick(e, d.toLatin1());
            if ((tomado + d).toLongLong() <= maximo) {
                tomado += d;
                // While the caret is inside, the box is expected to show bare digits with no
                // format. For the first key this also requires that the initial "0" was selected,
                // so that typing replaces it. A mismatch is returned as text starting with "<",
                // which digits cannot, because QVERIFY cannot be used in a function that returns a
                // value.
                if (e->text() != tomado)
                    return "<" + e->text() + " en lugar de " + tomado + ">";
            } else if (e->text() != antes) {
                return "<" + e->text() + " tomó " + d + ">";
            }
        }
        return tomado;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        // Both substitutions are in place before any editor window is created and stay for the
        // whole run.
        m_enLugarDeRecuperacion.emplace(&m_recuperacion);
        m_confirmacion.emplace(core::VentanaDocumentosGuardar, confirmacionGuardarFalsa());
        QVERIFY(m_clinica->agregarPaciente("77", "Ana Pérez", "123"));
        QVector<structures::CampoRegistro> tecleo{columna("inicio", "TXTCT", "50")};
        QVector<structures::CampoRegistro> todos;
        // Tecleo gets one text column and one number column per size, since its tests change the
        // format in the form's description. Numeros gets a column for every size and format pair,
        // 3 x 8 = 24, to hold them all in one entry.
        for (int t = 0; t < kTamanos.size(); ++t) {
            tecleo << columna("n" + QString::number(t), "NUMER", kTamanos.at(t));
            for (int f = 0; f < kFormatos.size(); ++f)
                todos << columna(QString("n%1_%2").arg(t).arg(f), "NUMER", kTamanos.at(t));
        }
        QVERIFY(tabla("Tecleo", tecleo));
        QVERIFY(tabla("Numeros", todos));
        // init() does not empty this table, so the row lasts for the whole run.
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {"Numeros", "Números", true}));
        engine::APLrepEntornoDatos::instancia().fijarConexion(m_clinica->cadenaDatos());
    }

    void init()
    {
        // Runs before each data row, not just each test function. Only rows are removed and the
        // tables stay; a leftover entry of patient "77" would make guardado() find two rows, and
        // leftover fields would shift the box indexes.
        for (const char *t :
             {"Tecleo", "Numeros", "DocumentosC", "Documentos", "EstructuraDocumentosD"})
            QVERIFY(m_clinica->ejecutar(QString("DELETE FROM %1").arg(t)));
        QVERIFY(m_clinica->sesionDeDocumentos(QDate(2026, 12, 11), m_archivo.path()));
        data::sesion().ZUVGLvCarpetaReferencias = m_archivo.path() + "/Referencias/";
        m_clinica->plataforma()->momento = QDateTime(QDate(2026, 12, 9), QTime(8, 49, 8));
        // Answers the dialogs that would otherwise wait for a user. The save dialog is recognised
        // by its object name and accepted; any other is handled as a print dialog. m_pdf is read
        // when the dialog opens, so a test sets the path just before printing.
        m_clinica->plataforma()->alEjecutar = [this](QDialog &d) {
            if (d.objectName() == "APLwDocumentosGuardar") {
                d.accept();
                return d.result();
            }
            return imprimirEnPdf(m_pdf)(d);
        };
        // textoQueNoEsNumero() compares the complete list of messages, so those of earlier rows
        // must be gone.
        m_clinica->plataforma()->mensajes.clear();
        m_orden = 0;
    }

    void tecleo_data()
    {
        QTest::addColumn<QString>("formato");
        QTest::addColumn<int>("tamano");
        QTest::addColumn<bool>("conClic");
        QTest::addColumn<QString>("digitos");
        // 8 formats, 3 sizes, 2 ways of entering the box and 4 numbers give 192 rows. The last two
        // numbers sit on the limit and one past it, e.g. 255 and 256 for the byte size, where 1234
        // is too large as well.
        for (const QString &formato : kFormatos)
            for (int t = 0; t < kTamanos.size(); ++t)
                for (const bool clic : {true, false})
                    for (const qint64 n : {qint64(79), qint64(1234), kMaximos[t], kMaximos[t] + 1})
                        QTest::addRow("%s %s %s %lld", qPrintable(formato),
                                      qPrintable(kTamanos.at(t).left(3)), clic ? "clic" : "Tab", n)
                            << formato << t << clic << QString::number(n);
    }

    // The box shows the typed number in the field's format once the caret
    // leaves it, and the store holds that number; a key that would pass the
    // size's range is refused.
    void tecleo()
    {
        QFETCH(QString, formato);
        QFETCH(int, tamano);
        QFETCH(bool, conClic);
        QFETCH(QString, digitos);
        const QString nombre = "n" + QString::number(tamano);
        // The text field comes first so that the Tab case has somewhere to start from; this is why
        // the number box has index 2.
        QVERIFY(campo("Tecleo", "inicio", "TXTCT", "50", ""));
        QVERIFY(campo("Tecleo", nombre, "NUMER", kTamanos.at(tamano), formato));
        auto w = abrir("Tecleo");
        QVERIFY(w);
        QLineEdit *e = caja(*w, 2);
        QVERIFY(e);
        QCOMPARE(e->text(), QString("0"));

        if (conClic) {
            QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
        } else {
            // Clicking the text box puts the caret there, and a single Tab must then land on the
            // number box.
            auto *antes = w->pagina(1)->control<QLineEdit>(arreglo::TXT, 1);
            QTest::mouseClick(antes, Qt::LeftButton, {}, antes->rect().center());
            QTest::keyClick(antes, Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), e);
        // Entering by click or by Tab must select the whole content. teclear() depends on it, as
        // its first key has to replace the "0" and not join it.
        QCOMPARE(e->selectedText(), e->text());

        const QString tomado = teclear(e, digitos, kMaximos[tamano]);
        QVERIFY2(!tomado.startsWith('<'), qPrintable(tomado));
        QTest::keyClick(e, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != e);
        // The expectation uses the digits the box kept, not those sent: 256 in a byte field under
        // "0,00%" leaves 25 and shows "25,00%".
        QCOMPARE(e->text(), mostrado(formato, tomado.toLongLong()));

        // Stores by calling the window directly; puntoTecleado() goes through the save button
        // instead.
        QVERIFY(w->proFormDatos_Guardar());
        QCOMPARE(guardado("Tecleo", nombre).toLongLong(), tomado.toLongLong());
    }

    void puntoTecleado_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("tecleado");
        // In the cases below, "0.500" gives 0 and not 500: a lone zero before the dot does not
        // count as a thousands group. Halves go to the even neighbour, so 12.5 gives 12 but 13.5
        // gives 14, and "1.500,5" gives 1500.
        QTest::addColumn<qint64>("valor");
        // A "." before exactly three digits groups thousands; any other is the
        // decimal point, as "," (this locale's decimal mark) is, and the value
        // is the nearest whole number, halves to the even one.
        const QPair<const char *, qint64> casos[] = {{"12.5", 12},
                                                     {"13.5", 14},
                                                     {"37.5", 38},
                                                     {"12.4", 12},
                                                     {"37.6", 38},
                                                     {"1.500", 1500},
                                                     {"1.234.567", 1234567},
                                                     {"0.5", 0},
                                                     {"1.2345", 1},
                                                     {"0.500", 0},
                                                     {"12.", 12},
                                                     {"1234", 1234},
                                                     {".6", 1},
                                                     {"2.147.483.647", 2147483647},
                                                     {"37,5", 38},
                                                     {"12,5", 12},
                                                     {"12,4", 12},
                                                     {"0,5", 0},
                                                     {"1.500,5", 1500},
                                                     {"1.500,6", 1501},
                                                     {"36,", 36}};
        // "#,##0.00" is not in kFormatos and is added only here; mostrado() has an entry for it.
        // With 21 texts this makes 9 x 21 rows, plus 21 for the stepped type.
        for (const QString &formato : kFormatos + QStringList{"#,##0.00"})
            for (const auto &[tecleado, valor] : casos)
                QTest::addRow("%s %s", qPrintable(formato), tecleado)
                    << "NUMER" << formato << QString(tecleado) << valor;
        // A stepped number's box reads what is typed the same way.
        for (const auto &[tecleado, valor] : casos)
            QTest::addRow("escalonado %s", tecleado) << "NUMIN"
                                                     << "#.##0" << QString(tecleado) << valor;
    }

    // A number typed with a "." on a shown entry: what the box shows once the
    // caret leaves it, what the store keeps and what the stored view shows.
    void puntoTecleado()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, formato);
        QFETCH(QString, tecleado);
        QFETCH(qint64, valor);
        QVERIFY(campo("Tecleo", "inicio", "TXTCT", "50", ""));
        QVERIFY(campo("Tecleo", "n2", tipo, kTamanos.at(2), formato));
        auto w = abrir("Tecleo");
        QVERIFY(w);
        QLineEdit *e = caja(*w, 2);
        QVERIFY(e);
        QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
        QCOMPARE(QApplication::focusWidget(), e);
        QTest::keyClicks(e, tecleado);
        // The text must stay exactly as typed while the caret is in the box; reading the dot and
        // rounding show only after the Tab.
        QCOMPARE(e->text(), tecleado);
        QTest::keyClick(e, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != e);
        QCOMPARE(e->text(), mostrado(formato, valor));

        QTest::mouseClick(control<ui::BotonPlano>(*w, "BotonGuardar"), Qt::LeftButton);
        // 2 is the state after a successful store, while textoQueNoEsNumero() expects 1 after a
        // refused one. Checking it first means the value read next comes from a store that went
        // through.
        QCOMPARE(w->estado().ZUVDOCvFormDatosProceso, 2);
        QCOMPARE(guardado("Tecleo", "n2").toLongLong(), valor);
        // The read-only view of a field has the same index as its box.
        const auto *vista = w->pagina(1)->control<QPlainTextEdit>(arreglo::VIEW, 2);
        QVERIFY(vista);
        QCOMPARE(vista->toPlainText(), mostrado(formato, valor));
    }

    void textoQueNoEsNumero_data()
    {
        QTest::addColumn<bool>("requerido");
        QTest::newRow("no requerido") << false;
        QTest::newRow("requerido") << true;
    }

    // A text that is no number, pasted into the box, is marked and refused at
    // the store instead of being stored as 0 under a text that shows otherwise.
    void textoQueNoEsNumero()
    {
        QFETCH(bool, requerido);
        QVERIFY(campo("Tecleo", "n2", "NUMER", kTamanos.at(2), "$ #.##0"));
        // No WHERE is needed, as init() emptied the table and the only row is the one just added.
        // It runs before abrir() so the window opens on the changed field. Both data rows expect
        // the same message, so being required must not alter it.
        if (requerido)
            QVERIFY(m_clinica->ejecutar("UPDATE EstructuraDocumentosD SET Requerido = ?", {"1"}));
        auto w = abrir("Tecleo");
        QVERIFY(w);
        QLineEdit *e = caja(*w, 1);
        QVERIFY(e);
        // Pasting brings in letters and symbols as one text instead of key by key, and the check
        // after it confirms that the box took the text whole.
        QApplication::clipboard()->setText("$ 70,0009 kg");
        QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(e->text(), QString("$ 70,0009 kg"));
        QTest::mouseClick(control<ui::BotonPlano>(*w, "BotonGuardar"), Qt::LeftButton);
        QCOMPARE(w->estado().ZUVDOCvFormDatosProceso, 1);
        // The mark says why.
        QCOMPARE(m_clinica->plataforma()->textos(),
                 QStringList{verificacion::kAvisoCampos +
                             "\n\nEl campo \"Título n2\" tiene \"$ 70,0009 kg\", que no es un "
                             "número."});
        QCOMPARE(guardado("Tecleo", "n2"), QVariant("<sin fila>"));
    }

    // Every format and size on one entry, typed by Tab from box to box; then
    // one text for one value on the view after the store, the documents pane,
    // and both printouts.
    void unTextoPorValor()
    {
        QMap<QString, QString> textos; // column -> text the value shows
        QMap<QString, qint64> valores;
        for (int t = 0; t < kTamanos.size(); ++t)
            for (int f = 0; f < kFormatos.size(); ++f) {
                const QString nombre = QString("n%1_%2").arg(t).arg(f);
                QVERIFY(campo("Numeros", nombre, "NUMER", kTamanos.at(t), kFormatos.at(f)));
                // Adding f, from 0 to 7, keeps each value within its size (at most 207, 1207 and
                // 2147483607) and gives every field a different number, so a value stored or shown
                // in the wrong field is noticed.
                const qint64 base[] = {200, 1200, 2147483600};
                valores[nombre] = base[t] + f;
                textos[nombre] = mostrado(kFormatos.at(f), valores[nombre]);
            }
        auto w = abrir("Numeros");
        QVERIFY(w);
        QLineEdit *primera = caja(*w, 1);
        QVERIFY(primera);
        QTest::mouseClick(primera, Qt::LeftButton, {}, primera->rect().center());
        for (int i = 1; i <= textos.size(); ++i) {
            QLineEdit *e = caja(*w, i);
            // Checked before typing, this proves that the previous Tab went to the next box in
            // order and did not skip or leave the page.
            QCOMPARE(QApplication::focusWidget(), e);
            // Expected values are looked up by the field's own name, so the test does not assume
            // which column sits at position i.
            const QString nombre = w->pagina(1)->campo(i)->nombre();
            QTest::keyClicks(e, QString::number(valores.value(nombre)));
            QTest::keyClick(e, Qt::Key_Tab);
            QCOMPARE(e->text(), textos.value(nombre));
        }

        QTest::mouseClick(control<ui::BotonPlano>(*w, "BotonGuardar"), Qt::LeftButton);
        QCOMPARE(w->estado().ZUVDOCvFormDatosProceso, 2);
        for (auto v = valores.cbegin(); v != valores.cend(); ++v)
            QCOMPARE(guardado("Numeros", v.key()).toLongLong(), v.value());

        // The view after the store, and its printout.
        PaginaCampos *p = w->pagina(1);
        for (int i = 1; i <= textos.size(); ++i) {
            const auto *vista = p->control<QPlainTextEdit>(arreglo::VIEW, i);
            QVERIFY(vista);
            QCOMPARE(vista->toPlainText(), textos.value(p->campo(i)->nombre()));
        }
        m_pdf = m_archivo.filePath("editor.pdf");
        QCOMPARE(printing::imprimirDocumentoEditor(
                     false, true, editor::documentoImpreso(w->estado(), p, "Números"),
                     printing::PanelPacienteImpreso{}, w.get())
                     .desenlace,
                 engine::Desenlace::Impreso);
        // Read now, because m_pdf is pointed at another file for the second printout.
        const QStringList lineasEditor = lineasPdf(m_pdf);

        // The documents pane, and its printout.
        printing::DisenoDocumento diseno =
            printing::leerDisenoDocumento(m_clinica->cadenaDatos(), "Numeros");
        printing::FirmaDocumento firma;
        data::ErrorBd error;
        QVERIFY2(printing::leerValoresDocumento(m_clinica->cadenaDatos(), "Numeros", "77", 1,
                                                data::sesion().ZUVGLvCarpetaReferencias, diseno,
                                                &firma, &error),
                 qPrintable(error.descripcion));
        // Elements that are not among the typed fields are skipped, so the count is needed:
        // without it, a design lacking some or all of the 24 fields would pass unnoticed.
        int vistos = 0;
        for (const printing::ElementoDocumento &e : std::as_const(diseno.elementos)) {
            if (!textos.contains(e.Campo))
                continue;
            QCOMPARE(e.texto, textos.value(e.Campo));
            ++vistos;
        }
        QCOMPARE(vistos, textos.size());
        printing::DocumentoImpreso d;
        d.titulo = "Números";
        d.fecha = "11/12/2026";
        d.usuario = "Administrador";
        // These elements already carry the texts that leerValoresDocumento() filled in and the
        // loop above compared, so the printout is tested on the same values.
        d.elementos = diseno.elementos;
        m_pdf = m_archivo.filePath("panel.pdf");
        QCOMPARE(printing::imprimirDocumento(false, true, "77", d, nullptr).desenlace,
                 engine::Desenlace::Impreso);
        const QStringList lineasPanel = lineasPdf(m_pdf);

        // contains() compares whole lines, so each value must stand alone on its line in both
        // PDFs; "200" is not satisfied by a line reading "1200".
        for (const QString &texto : std::as_const(textos)) {
            QVERIFY2(lineasEditor.contains(texto), qPrintable(texto));
            QVERIFY2(lineasPanel.contains(texto), qPrintable(texto));
        }
    }
};

// Supplies main() with the application object the widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstCamposNumero)
#include "tst_camposnumero.moc"
