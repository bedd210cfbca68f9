/*
 * Writes small template files, applies them to a freshly opened "Consulta" page and reads back
 * what its controls show, what their tags hold and what was logged or asked. A template is a
 * heading line followed by pairs of lines, "[field]" and then its value. The field rows are
 * inserted once for the whole run, and their order gives the index by which a control is looked
 * up. Before each test function and data row the session, the log and the recorded messages are
 * reset, so counts start from zero. Most cases go through the window and a file; a few hand the
 * lines straight to aplicarPlantilla and collect its problems through a callback.
 */
#include "data/Sesion.h"
#include "documents/AplicarPlantilla.h"
#include "documents/PaginaCampos.h"
#include "editor/APLwDocumentos.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "structures/TipoCampo.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace documents;
using editor::APLwDocumentos;

// Filling a new entry's page from a template file of the templates folder.
class TstAplicarPlantilla : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // Lives as long as the test object, so template files stay from one case to the next. Cases
    // can share the name "p" because writing a file replaces its old content.
    QTemporaryDir m_raiz;
    // Number of the last field inserted, which is also the index of its control: corto 1, largo 2,
    // peso 3, sino 4, dia 5, mes 6, cita 7.
    int m_orden = 0;

    // Inserts one field of the "Consulta" document, using the name as its title too. False means
    // the insert failed, which initTestCase turns into a failed run.
    bool campo(const QString &nombre, const QString &objeto, const QString &formato = "")
    {
        // Raised before use so that the first field gets 1, the index the lookups start from.
        ++m_orden;
        // The values follow the column list by position. The top margin is twice the order, so
        // corto sits at 2 and cita at 14, and fields of height 1 do not overlap.
        return m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
            "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, Activo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {"Consulta", m_orden, nombre, nombre, objeto, "1", QString::number(m_orden * 2), "5",
             "1", formato, "50", "ZUV5¶¶", "1", true});
    }

    // Ends in a slash because callers append the file name directly, and because the session gets
    // the same string as its templates folder.
    QString carpeta() const { return m_raiz.path() + "/Plantillas/"; }

    // Takes raw bytes so that a case can choose its own encoding and line ends. The result is
    // false if the file does not open or takes fewer bytes than given. The file closes on return,
    // so its content is complete before a template is applied.
    bool escribir(const QString &nombre, const QByteArray &bytes) const
    {
        QFile f(carpeta() + nombre + ".mvvpdc");
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    // A template in Windows-1252 with CR LF.
    bool plantilla(const QString &nombre, const QStringList &lineas) const
    {
        // Latin-1 gives the same bytes as Windows-1252 for the letters and the ¶ used here; the
        // two differ in 0x80 to 0x9F. A character outside Latin-1 would be lost, so such text has
        // to go through escribir. For {"[corto]", "v"} the file holds three lines: Consulta,
        // [corto] and v.
        return escribir(nombre, ("Consulta\r\n" + lineas.join("\r\n") + "\r\n").toLatin1());
    }

    // Opens a window with an empty page of the "Consulta" fields. The header comes first, then the
    // document is added, then the form is opened. The caller owns the window and has to keep it
    // while using pointers to its page or controls.
    std::unique_ptr<APLwDocumentos> abrir()
    {
        auto w = std::make_unique<APLwDocumentos>();
        w->proFormDatos_Encabezado(QString(), QString(), QString(), QString()); // a new entry
        w->proModulo_Documento_Agregar("Consulta", "Consulta", true, 0);
        w->proFormDatos_Abrir(false);
        return w;
    }

    // Finds a control by its array name and index, so "TXT" and 1 look up DocumentoOBJ_TXT at 1. A
    // missing page gives null instead of a crash, and callers can probe for a control that may not
    // be there.
    template <class T> static T *elemento(PaginaCampos *p, const char *arreglo, int i)
    {
        return p ? p->control<T>(QString("DocumentoOBJ_") + arreglo, i) : nullptr;
    }

    // Every value the page shows, in element order.
    static QStringList valores(PaginaCampos *p)
    {
        QStringList r;
        // An index belongs to one field and so to one array. The other lookups at that index are
        // expected to give null and add nothing.
        for (int i = 1; i <= 6; ++i) {
            if (auto *e = elemento<QLineEdit>(p, "TXT", i))
                r << e->text();
            if (auto *m = elemento<QPlainTextEdit>(p, "MEM", i))
                r << m->toPlainText();
            // Number and date fields add both text and tag, so a change in the stored value shows
            // even when the text stays the same.
            if (auto *n = elemento<QLineEdit>(p, "NUM", i))
                r << n->text() << controles::tag(n).toString();
            // A yes/no field keeps its answer in the tag, so the label's text is left out.
            if (auto *o = elemento<QLabel>(p, "OSN", i))
                r << controles::tag(o).toString();
            if (auto *f = elemento<QLineEdit>(p, "FCH", i))
                r << f->text() << controles::tag(f).toString();
        }
        return r;
    }

private Q_SLOTS:
    // Runs once, before the first case. The order of the campo calls fixes the control indices
    // used throughout; a new field belongs at the end, or the numbers in the cases shift.
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(QDir(m_raiz.path()).mkpath("Plantillas"));
        QVERIFY(campo("corto", "TXTCT"));
        QVERIFY(campo("largo", "TXTAM"));
        QVERIFY(campo("peso", "NUMER", "#,##0.00"));
        QVERIFY(campo("sino", "OSINO"));
        QVERIFY(campo("dia", "FECHA"));
        QVERIFY(campo("mes", "FECHA", "dd/mmm/yyyy"));
        QVERIFY(campo("cita", "FECHA", "dd/mm/yyyy hh:nn"));
    }

    // Qt Test calls this before each test function and again before each data row, so rows do not
    // see one another's log lines, messages or session.
    void init()
    {
        // The cases count line breaks in the log, so lines left by an earlier case would spoil
        // their totals.
        QFile::remove(m_clinica->programa() + "SE.log");
        data::reiniciarSesion();
        // The reset has to come before these assignments, or it would wipe the connection, user,
        // date and folder set here.
        data::Sesion &s = data::sesion();
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvUsuarioNombre = "Administrador";
        s.ZUVGLvSesionFecha = QDate(2026, 12, 11);
        s.ZUVGLvCarpetaPlantillas = carpeta();
        // The fixture hands out its list as const, so the cast is needed to empty the list itself
        // and not a copy.
        const_cast<QStringList &>(m_clinica->erroresMostrados()).clear();
        m_clinica->plataforma()->mensajes.clear();
        // A reply left in the queue would answer the question of a later case.
        m_clinica->plataforma()->respuestas.clear();
    }

    // Each row gives the field, the raw template value, the control that should receive it, and
    // the text and tag expected there. An invalid QVariant in the last column means the tag is not
    // compared.
    void valoresPorClase_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("arreglo");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QVariant>("etiqueta");
        QTest::newRow("largo con {ENTER}") << "largo"
                                           << "uno{ENTER}dos"
                                           << "MEM" << 2 << "uno\ndos" << QVariant();
        QTest::newRow("corto con {ENTER}") << "corto"
                                           << "uno{ENTER}dos"
                                           << "TXT" << 1 << "uno{ENTER}dos" << QVariant();
        // The mark is taken out from inside the value too, and the text on both sides of it is
        // joined.
        QTest::newRow("¶ quitado") << "corto"
                                   << "a¶b"
                                   << "TXT" << 1 << "ab" << QVariant();
        QTest::newRow("1 marca") << "sino"
                                 << "1"
                                 << "OSN" << 4 << "" << QVariant("SI");
        QTest::newRow("SI marca") << "sino"
                                  << "SI"
                                  << "OSN" << 4 << "" << QVariant("SI");
        // Matching is by case: "si" leaves the tag as an empty string. That is still a valid
        // QVariant, so it is compared, unlike the rows with no tag.
        QTest::newRow("si no marca") << "sino"
                                     << "si"
                                     << "OSN" << 4 << "" << QVariant("");
        // Zero shows as a bare "0", although the field's format would give two decimals to other
        // numbers.
        QTest::newRow("cero") << "peso"
                              << "0"
                              << "NUM" << 3 << "0" << QVariant(0.0);
        // A number field holds the whole number typing gives (halves to the
        // even one); a "." before three digits groups thousands.
        QTest::newRow("número con coma") << "peso"
                                         << "1234,5"
                                         << "NUM" << 3 << "1.234,00" << QVariant(1234.0);
        // Here one digit follows the point, so it is a decimal point: 1234.5 is a half and goes to
        // the even 1234. In "1.500" three digits follow, and the value is 1500.
        QTest::newRow("número con punto") << "peso"
                                          << "1234.5"
                                          << "NUM" << 3 << "1.234,00" << QVariant(1234.0);
        QTest::newRow("número con coma arriba") << "peso"
                                                << "1234,6"
                                                << "NUM" << 3 << "1.235,00" << QVariant(1235.0);
        QTest::newRow("número en miles") << "peso"
                                         << "1.500"
                                         << "NUM" << 3 << "1.500,00" << QVariant(1500.0);
        QTest::newRow("fecha") << "dia"
                               << "05/03/2026"
                               << "FCH" << 5 << "05/03/2026" << QVariant(QDate(2026, 3, 5));
        QTest::newRow("fecha con su formato")
            << "mes"
            << "05/MAR/2026"
            << "FCH" << 6 << "05/MAR/2026" << QVariant(QDate(2026, 3, 5));
        // The value is read in the short form and shown in the field's own format, so 05/03/2026
        // becomes 05/MAR/2026 with the same date in the tag.
        QTest::newRow("fecha corta en campo con formato")
            << "mes"
            << "05/03/2026"
            << "FCH" << 6 << "05/MAR/2026" << QVariant(QDate(2026, 3, 5));
        QTest::newRow("fecha con hora") << "cita"
                                        << "01/02/2025 10:30"
                                        << "FCH" << 7 << "01/02/2025 10:30"
                                        << QVariant(QDateTime(QDate(2025, 2, 1), QTime(10, 30)));
        // The text gains 00:00 from the field's format, while the tag expected is a plain date and
        // not a date with time.
        QTest::newRow("fecha sin hora en campo con hora")
            << "cita"
            << "01/02/2025"
            << "FCH" << 7 << "01/02/2025 00:00" << QVariant(QDate(2025, 2, 1));
    }

    // Applies a two-line template through the file and the window, then checks the control by its
    // class. Passing true allows the question about overwriting, but a new entry has no changes
    // yet, so no message may appear.
    void valoresPorClase()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, arreglo);
        QFETCH(int, indice);
        QFETCH(QString, texto);
        QFETCH(QVariant, etiqueta);
        QVERIFY(plantilla("p", {"[" + campo + "]", valor}));
        auto w = abrir();
        w->proModulo_Documento_AplicarPlantilla("p", true);
        // Fetched as a plain widget because the class differs by row; the casts below pick the
        // text check that fits. A yes/no label matches neither cast, so its expected text is not
        // compared and its tag decides.
        QWidget *c = elemento<QWidget>(w->pagina(1), qPrintable(arreglo), indice);
        QVERIFY(c);
        if (auto *e = qobject_cast<QLineEdit *>(c))
            QCOMPARE(e->text(), texto);
        if (auto *m = qobject_cast<QPlainTextEdit *>(c))
            QCOMPARE(m->toPlainText(), texto);
        if (etiqueta.isValid())
            QCOMPARE(controles::tag(c), etiqueta);
        QVERIFY(w->estado().ZUVDOCvFormDatosCambios);
        QVERIFY(m_clinica->registroErrores().isEmpty());
        QVERIFY(m_clinica->plataforma()->mensajes.isEmpty());
    }

    // A text that is no date goes in as it is: nothing written is dropped.
    void fechaImposibleQuedaComoTexto()
    {
        // February has no day 31, so the text stays as written, the tag stays null and the log
        // gets one line.
        QVERIFY(plantilla("p", {"[dia]", "31/02/2026"}));
        auto w = abrir();
        w->proModulo_Documento_AplicarPlantilla("p", false);
        auto *f = elemento<QLineEdit>(w->pagina(1), "FCH", 5);
        QCOMPARE(f->text(), QString("31/02/2026"));
        QVERIFY(controles::tag(f).isNull());
        QCOMPARE(m_clinica->registroErrores().count('\n'), 1);
        // Routine, user and the template's name as detail.
        QVERIFY(m_clinica->registroErrores().contains(
            "|proModulo_Documento_AplicarPlantilla|Administrador|p|"));
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    // A template full of unreadable values gives one short log line with their count.
    void plantillaLlenaDeProblemasUnaLinea()
    {
        // The 500 values of 600 characters come to 300,000 characters. A log that quoted them, or
        // gave one line per value, would break the limits checked below.
        QStringList lineas;
        const QString largo(600, QChar('x'));
        for (int i = 0; i < 500; ++i)
            lineas << "[peso]" << largo;
        QVERIFY(plantilla("p", lineas));
        auto w = abrir();
        w->proModulo_Documento_AplicarPlantilla("p", false);
        const QByteArray r = m_clinica->registroErrores();
        QCOMPARE(r.count('\n'), 1);
        QVERIFY(r.contains("500"));
        QVERIFY2(r.size() < 1000, r.constData());
        // The unreadable text stays in the number field as it was written, even at this length.
        QCOMPARE(elemento<QLineEdit>(w->pagina(1), "NUM", 3)->text(), largo);
    }

    void campoSinParejaLeeLaSiguienteLinea()
    {
        // "[otro]" names no field: the next line is a field line again.
        QVERIFY(plantilla("p", {"[otro]", "[corto]", "valor", "¶", "[sino]", "SI"}));
        auto w = abrir();
        w->proModulo_Documento_AplicarPlantilla("p", false);
        QCOMPARE(elemento<QLineEdit>(w->pagina(1), "TXT", 1)->text(), QString("valor"));
        QCOMPARE(controles::tag(elemento<QLabel>(w->pagina(1), "OSN", 4)).toString(),
                 QString("SI"));
    }

    void lineasCortasYUltimoCampoSinValor()
    {
        // The "x" is too short to be a field line and must not use up "[corto]" as its value. The
        // template ends right after "[sino]", so reading its value must not run past the last
        // line.
        QVERIFY(plantilla("p", {"x", "[corto]", "v", "[sino]"}));
        auto w = abrir();
        w->proModulo_Documento_AplicarPlantilla("p", false);
        QCOMPARE(elemento<QLineEdit>(w->pagina(1), "TXT", 1)->text(), QString("v"));
        QCOMPARE(m_clinica->registroErrores().count('\n'), 2);
    }

    // Builds a page by hand, since the shared document has no two fields of one name. With one
    // value for "nota", the first field takes it, the second stays empty and no problem is
    // reported.
    void dosCamposDelMismoNombre()
    {
        APLwDocumentos w;
        // The page is built on the window, so it is declared after it and destroyed first.
        PaginaCampos p(w);
        p.iniciarPagina();
        CampoActual c;
        c.Campo = "nota";
        c.Objeto = "TXTCT";
        c.TAncho = 2000;
        c.TAlto = 600;
        QVERIFY(p.construirFila(1, c));
        // The same field description is reused with a new top, so the second row lies below the
        // first, which is 600 high.
        c.MSuperior = 1000;
        QVERIFY(p.construirFila(2, c));
        p.terminarPagina();
        QStringList errores;
        // The heading line is part of the list here too, as in a file; the pairs start after it.
        aplicarPlantilla(p, {"Consulta", "[nota]", "primera"},
                         [&](const QString &e) { errores << e; });
        QCOMPARE(elemento<QLineEdit>(&p, "TXT", 1)->text(), QString("primera"));
        QCOMPARE(elemento<QLineEdit>(&p, "TXT", 2)->text(), QString());
        QVERIFY(errores.isEmpty());
    }

    // A template value longer than a text field holds is not put in: the
    // field keeps its text and the problem names it. One at the bound goes in.
    void valorDeMas_data()
    {
        const int maximo = structures::kLargoTextoMaximo;
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("puesto"); // as the box shows it; empty: refused
        QTest::newRow("largo justo") << "largo" << QString(maximo, 'x') << QString(maximo, 'x');
        // Each "x{ENTER}" is 8 characters in the template but 2 once placed, so a raw text four
        // times the limit still fits: the length counts after the replacement. This row and the
        // one with a final "x" need the limit to be even, or half of it times two would fall one
        // short.
        QTest::newRow("largo justo en muchas líneas")
            << "largo" << QString("x{ENTER}").repeated(maximo / 2)
            << QString("x\n").repeated(maximo / 2);
        QTest::newRow("largo de más") << "largo" << QString(maximo + 1, 'x') << QString();
        QTest::newRow("largo de más en muchas líneas")
            << "largo" << QString("x{ENTER}").repeated(maximo / 2) + "x" << QString();
        QTest::newRow("corto justo") << "corto" << QString(maximo, 'y') << QString(maximo, 'y');
        QTest::newRow("corto de más") << "corto" << QString(maximo + 1, 'y') << QString();
    }
    void valorDeMas()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, puesto);
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        auto *corto = elemento<QLineEdit>(p, "TXT", 1);
        auto *largo = elemento<QPlainTextEdit>(p, "MEM", 2);
        // Gives both fields a known text, so a refused value can be told from one that emptied the
        // field.
        corto->setText("antes");
        largo->setPlainText("antes");
        QStringList errores;
        // The "[peso]" pair after the value under test shows that a refusal does not stop the rest
        // of the template.
        aplicarPlantilla(*p, {"Consulta", "[" + campo + "]", valor, "[peso]", "12"},
                         [&](const QString &e) { errores << e; });
        const QString visto = campo == "corto" ? corto->text() : largo->toPlainText();
        QCOMPARE(visto, puesto.isEmpty() ? QString("antes") : puesto);
        QCOMPARE(controles::tag(elemento<QLineEdit>(p, "NUM", 3)).toDouble(), 12.0);
        // Works on a copy because replace changes the string in place. The problem text names the
        // length as placed, so each "{ENTER}" counts as one character here.
        const qsizetype largoPuesto = QString(valor).replace("{ENTER}", "\n").size();
        QCOMPARE(errores, puesto.isEmpty()
                              ? QStringList{documents::textoValorDeMas(campo, largoPuesto)}
                              : QStringList());
    }

    // A field the template names again and again takes each value in turn,
    // as the page reads its fields once: the last one it holds stands.
    void campoNombradoMuchasVeces()
    {
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        QStringList lineas{"Consulta"};
        // Gives the values "0" to "99999", so the field has to end with "99999". With this many
        // pairs, looking through the page again for each one would be slow.
        for (int i = 0; i < 100000; ++i)
            lineas << "[corto]" << QString::number(i);
        // The second value is one character too long. It is refused, so "cabe" stands as the last
        // value that fitted, and it gives the one problem expected.
        lineas << "[largo]"
               << "cabe"
               << "[largo]" << QString(structures::kLargoTextoMaximo + 1, 'x');
        QStringList errores;
        aplicarPlantilla(*p, lineas, [&](const QString &e) { errores << e; });
        QCOMPARE(elemento<QLineEdit>(p, "TXT", 1)->text(), QString("99999"));
        QCOMPARE(elemento<QPlainTextEdit>(p, "MEM", 2)->toPlainText(), QString("cabe"));
        QCOMPARE(errores, QStringList{documents::textoValorDeMas(
                              "largo", structures::kLargoTextoMaximo + 1)});
    }

    // Applying a template replaces values and does not add to them, so a second run must leave the
    // same texts and tags.
    void aplicarDosVecesEsComoUna()
    {
        QVERIFY(plantilla("p", {"[corto]", "a", "[largo]", "b{ENTER}c", "[peso]", "12", "[sino]",
                                "1", "[dia]", "05/03/2026"}));
        auto w = abrir();
        w->proModulo_Documento_AplicarPlantilla("p", false);
        const QStringList una = valores(w->pagina(1));
        w->proModulo_Documento_AplicarPlantilla("p", false);
        QCOMPARE(valores(w->pagina(1)), una);
        // Guards against an empty comparison: two runs that put in nothing would also be equal.
        QVERIFY(una.contains("b\nc"));
    }

    // Goes through the states in order on one window, so each step relies on the text and the
    // messages left by the one before.
    void preguntaSoloConCambios()
    {
        QVERIFY(plantilla("p", {"[corto]", "de plantilla"}));
        auto w = abrir();
        auto *corto = elemento<QLineEdit>(w->pagina(1), "TXT", 1);
        // Without changes: no question.
        w->proModulo_Documento_AplicarPlantilla("p", true);
        QVERIFY(m_clinica->plataforma()->mensajes.isEmpty());
        QCOMPARE(corto->text(), QString("de plantilla"));

        corto->setText("escrito");
        QVERIFY(w->estado().ZUVDOCvFormDatosCambios);
        // The reply has to be queued before the call, because the question is asked and answered
        // inside it.
        m_clinica->plataforma()->respuestas.enqueue(ui::Respuesta::No);
        w->proModulo_Documento_AplicarPlantilla("p", true);
        QCOMPARE(m_clinica->plataforma()->textos(),
                 QStringList{"El documento clínico continene información que la plantilla "
                             "sobreescribirá sin opción de deshacer. ¿Desea aplicar la "
                             "plantilla?"});
        QCOMPARE(corto->text(), QString("escrito"));

        m_clinica->plataforma()->respuestas.enqueue(ui::Respuesta::Si);
        w->proModulo_Documento_AplicarPlantilla("p", true);
        QCOMPARE(corto->text(), QString("de plantilla"));

        // Not asked: applied at once.
        corto->setText("otra vez");
        w->proModulo_Documento_AplicarPlantilla("p", false);
        // The two messages are the ones answered No and Si; the last call passes false and must
        // add none, although the text had changed.
        QCOMPARE(m_clinica->plataforma()->mensajes.size(), 2);
        QCOMPARE(corto->text(), QString("de plantilla"));
    }

    void codificaciones_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The bytes fa and f1 are ú and ñ. The literal is split before "ez" because a hex escape
        // takes as many hex digits as follow, and the "e" would be read as part of it.
        QTest::newRow("Windows-1252 CR LF") << QByteArray("Consulta\r\n[corto]\r\nN\xfa\xf1"
                                                          "ez\r\n");
        QTest::newRow("UTF-8 LF") << QString("Consulta\n[corto]\nNúñez\n").toUtf8();
        // The three leading bytes are the UTF-8 byte order mark; they must not keep the template
        // from being read.
        QTest::newRow("UTF-8 con BOM")
            << QByteArray("\xef\xbb\xbf") + QString("Consulta\r\n[corto]\r\nNúñez\r\n").toUtf8();
    }

    void codificaciones()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(escribir("cod", bytes));
        auto w = abrir();
        w->proModulo_Documento_AplicarPlantilla("cod", false);
        QCOMPARE(elemento<QLineEdit>(w->pagina(1), "TXT", 1)->text(), QString("Núñez"));
    }

    // Names that hold a path separator, a wildcard or a control character. They must be refused as
    // names, before they are used to reach a file.
    void nombresQueSalenDeLaCarpeta_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("..") << "../x";
        QTest::newRow("barra") << "a/b";
        QTest::newRow("barra invertida") << "a\\b";
        QTest::newRow("comodín") << "*";
        QTest::newRow("control") << "a\nb";
    }

    void nombresQueSalenDeLaCarpeta()
    {
        QFETCH(QString, nombre);
        // A template one folder up that "../x" would reach.
        QVERIFY(plantilla("x", {"[corto]", "fuera"}));
        // Puts the file where "Plantillas/../x" leads, so the first row fails if the name is
        // followed. From the second row on the copy already exists and QFile::copy does nothing,
        // which is why its result is not checked.
        QFile::copy(carpeta() + "x.mvvpdc", m_raiz.path() + "/x.mvvpdc");
        auto w = abrir();
        w->proModulo_Documento_AplicarPlantilla(nombre, false);
        QCOMPARE(elemento<QLineEdit>(w->pagina(1), "TXT", 1)->text(), QString());
        QVERIFY(!w->estado().ZUVDOCvFormDatosCambios);
        // A refused name leaves one line in the log and shows the user nothing, unlike a template
        // that does not exist, which leaves none.
        QCOMPARE(m_clinica->registroErrores().count('\n'), 1);
        QVERIFY(m_clinica->registroErrores().contains("proModulo_Documento_AplicarPlantilla"));
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    // A name no list offers (drawn back to front or on two lines), kept as
    // a preference from before, is not applied either; an ordinary name of
    // another script is.
    void nombreFueraDeSuLinea_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("aplica");
        // U+202E turns the drawing direction around and U+2028 breaks the line. The joiners U+200D
        // and U+200C in the accepted rows are invisible too, but emoji and Persian words need
        // them, so refusing all invisible characters would be too strict.
        QTest::newRow("de derecha a izquierda") << QString::fromUtf8("R\u202Eabc") << false;
        QTest::newRow("separador de línea") << QString::fromUtf8("R\u2028abc") << false;
        QTest::newRow("con unión y emoji") << QString::fromUtf8("Médica 👩\u200D⚕️") << true;
        QTest::newRow("persa") << QString::fromUtf8("فارسی\u200Cنیم") << true;
    }
    void nombreFueraDeSuLinea()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, aplica);
        // The file is written under the very name being tried, so an empty field means the name
        // was refused and not that the file was missing.
        QVERIFY(plantilla(nombre, {"[corto]", "dentro"}));
        auto w = abrir();
        w->proModulo_Documento_AplicarPlantilla(nombre, false);
        QCOMPARE(elemento<QLineEdit>(w->pagina(1), "TXT", 1)->text(),
                 aplica ? QString("dentro") : QString());
        QCOMPARE(m_clinica->registroErrores().count('\n'), aplica ? 0 : 1);
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    // A missing template is not a problem: the page stays unchanged and the log stays empty.
    void plantillaInexistenteNoHaceNada()
    {
        auto w = abrir();
        w->proModulo_Documento_AplicarPlantilla("no existe", false);
        QVERIFY(!w->estado().ZUVDOCvFormDatosCambios);
        QVERIFY(m_clinica->registroErrores().isEmpty());
    }
};

// Supplies the main function that runs the private slots. The moc include below is needed because
// the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TstAplicarPlantilla)
#include "tst_aplicarplantilla.moc"
