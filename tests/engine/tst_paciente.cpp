/*
 * Exercises the patient card from database row to printed page: rows are written to a test clinic,
 * opened through the shared APLrepEntornoDatos instance, bound to a report document and exported
 * as PDF. The PDF is then read back as text or positioned words, so the checks bear on what was
 * really printed. The tests share one database and one data environment. What a test writes to the
 * database stays for those after it, while opened commands are dropped between tests.
 */
#include "engine/Disenos.h"
#include "engine/EntornoDatos.h"
#include "engine/Motor.h"
#include "engine/Salida.h"
#include "fixtures/ClinicaPrueba.h"
#include "printing/LectorPdf.h"

#include "data/Bd.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace engine;

// Qt Test runs the private slots in declaration order, and that order matters here.
// filtroDejaUnPaciente() expects exactly two patients, so it has to come before
// nombreLargoEntero(), which adds a third.
class TstPaciente : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void recordsetDeUnaFila();
    void filtroDejaUnPaciente();
    void filtroConValorEnlazado();
    void comandoDesconocido();
    void tarjetaEnPdf();
    void notasLargasCrecen();
    void nombreLargoEntero();
    void pieConLasNotas();

private:
    // Created once in initTestCase() and kept for the whole run, since every test reads the rows
    // through its cadenaDatos() connection.
    std::unique_ptr<ClinicaPrueba> m_clinica;
};

void TstPaciente::initTestCase()
{
    m_clinica = std::make_unique<ClinicaPrueba>();
    QVERIFY(m_clinica->valida());
    QVERIFY(m_clinica->agregarPaciente("HC-0042", "María José Pérez Núñez", "1020304050"));
    QVERIFY(m_clinica->agregarPaciente("HC-0043", "Pedro Gómez", "99887766"));
    // Only HC-0042 gets these details; tarjetaEnPdf() later looks for each of them on the card.
    // The values are bound by position, so their order must follow the question marks, with the
    // history number last.
    QVERIFY(data::Bd::ejecutar(m_clinica->cadenaDatos(),
                               "UPDATE Pacientes SET FechaNacimiento = ?, Identificacion = ?, "
                               "Telefono = ?, Notas = ? WHERE NoHistoria = ?",
                               {QDate(1980, 7, 14), "Cédula de ciudadanía", "3001234567",
                                "Alergia a penicilina.", "HC-0042"})
                .ok);
    // Set once for all tests: they reopen commands after descargar() without giving the connection
    // again.
    APLrepEntornoDatos::instancia().fijarConexion(m_clinica->cadenaDatos());
}

// Qt Test calls this after each test function, even a failed one, so rows left open by one test
// don't reach the next through the shared instance.
void TstPaciente::cleanup()
{
    APLrepEntornoDatos::instancia().descargar();
}

void TstPaciente::recordsetDeUnaFila()
{
    APLrepEntornoDatos &e = APLrepEntornoDatos::instancia();
    e.cargar();
    data::ErrorBd error;
    QVERIFY2(e.abrir("Recordset", &error), qPrintable(error.descripcion));
    QCOMPARE(e.rsRecordset().size(), 1);
    auto doc = APLrepDocumento();
    QVERIFY(e.enlazar(*doc));
    QCOMPARE(doc->filas().size(), 1);
    // Unloading must close the command, empty its rows and make a further enlazar() fail, even for
    // a document that was bound before.
    e.descargar();
    QVERIFY(!e.abierto("Recordset"));
    QVERIFY(e.rsRecordset().isEmpty());
    QVERIFY(!e.enlazar(*doc));
}

void TstPaciente::filtroDejaUnPaciente()
{
    APLrepEntornoDatos &e = APLrepEntornoDatos::instancia();
    e.cargar();
    QVERIFY(e.abrir("Paciente"));
    QCOMPARE(e.rsPaciente().size(), 2);
    // Filtering a command that is already open replaces its rows: the two patients read above
    // become one.
    QVERIFY(e.abrirFiltrado("Paciente", "NoHistoria", "HC-0042"));
    QCOMPARE(e.rsPaciente().size(), 1);
    QCOMPARE(e.rsPaciente().first().value("Nombre").toString(), QString("María José Pérez Núñez"));
}

void TstPaciente::filtroConValorEnlazado()
{
    APLrepEntornoDatos &e = APLrepEntornoDatos::instancia();
    // The quotes must be compared as plain text, so the command opens and finds no one. Pasted
    // into the SQL, the same value would make the condition true for every patient.
    QVERIFY(e.abrirFiltrado("Paciente", "NoHistoria", "x' OR '1'='1"));
    QCOMPARE(e.rsPaciente().size(), 0);
    // A column name can't be bound as a parameter, so one that carries SQL has to be refused with
    // false instead of returning rows.
    QVERIFY(!e.abrirFiltrado("Paciente", "NoHistoria = '' OR 1", "x"));
}

void TstPaciente::comandoDesconocido()
{
    data::ErrorBd error;
    // An unknown name must both return false and fill in the error, because callers show its
    // description.
    QVERIFY(!APLrepEntornoDatos::instancia().abrir("Otro", &error));
    QVERIFY(error.hayError());
    QCOMPARE(APLrepEntornoDatos::sqlComando("Paciente"), QString("SELECT * FROM Pacientes"));
    QCOMPARE(APLrepEntornoDatos::sqlComando("Recordset"),
             QString("SELECT Actualizar FROM OpcionesKX"));
}

void TstPaciente::tarjetaEnPdf()
{
    APLrepEntornoDatos &e = APLrepEntornoDatos::instancia();
    e.cargar();
    QVERIFY(e.abrirFiltrado("Paciente", "NoHistoria", "HC-0042"));
    auto tarjeta = APLrepPaciente();
    QVERIFY(e.enlazar(*tarjeta));
    tarjeta->fijarCaption("Clinara - María José Pérez Núñez");
    tarjeta->control(3, "EtiquetaEdad")->caption = "43 Años";
    tarjeta->control(2, "EncabezadoLinea1")->caption = "CONSULTORIO PRUEBA";
    tarjeta->control(4, "PieLinea1")->caption = "Calle 1 # 2-3";

    QTemporaryDir dir;
    const QString ruta = dir.filePath("tarjeta.pdf");
    QString error;
    QVERIFY2(exportarPdf(*tarjeta, ruta, &error, QPageSize(QPageSize::A4)), qPrintable(error));
    const QString texto = textoPdf(ruta);
    // The list mixes column values, captions set above and fixed card text. The date stored as
    // QDate(1980, 7, 14) must come out day first, as 14/07/1980, and the page texts show that this
    // card fits on one page.
    for (const char *esperado :
         {"PACIENTE", "María José Pérez Núñez", "CLINARA NO.", "HC-0042", "DOCUMENTO NO.",
          "1020304050", "14/07/1980", "Cédula de ciudadanía", "3001234567", "Alergia a penicilina.",
          "43 Años", "CONSULTORIO PRUEBA", "Calle 1 # 2-3", "Pagina No. 1 de 1", "(1 pags)"})
        QVERIFY2(texto.contains(QString::fromUtf8(esperado)), esperado);
    QVERIFY(!texto.contains("Pedro Gómez"));
}

void TstPaciente::notasLargasCrecen()
{
    QStringList parrafos;
    // With 120 paragraphs the notes can't fit on one page. The checks below look for the first and
    // the last; the trailing "del" keeps "Nota 1" from matching "Nota 10" or "Nota 120".
    for (int i = 1; i <= 120; ++i)
        parrafos << QStringLiteral("Nota %1 del seguimiento del paciente.").arg(i);
    QVERIFY(data::Bd::ejecutar(m_clinica->cadenaDatos(),
                               "UPDATE Pacientes SET Notas = ? WHERE NoHistoria = ?",
                               {parrafos.join('\n'), "HC-0043"})
                .ok);
    APLrepEntornoDatos &e = APLrepEntornoDatos::instancia();
    QVERIFY(e.abrirFiltrado("Paciente", "NoHistoria", "HC-0043"));
    auto tarjeta = APLrepPaciente();
    QVERIFY(e.enlazar(*tarjeta));
    // A4 in twips, 1440 to the inch, the same paper as the export below, so this page count can be
    // compared with the one printed in the PDF.
    const Paginacion pag = Motor::paginar(*tarjeta, QSizeF(11906, 16838));
    QVERIFY(pag.total() >= 2);
    QTemporaryDir dir;
    QVERIFY(exportarPdf(*tarjeta, dir.filePath("notas.pdf"), nullptr, QPageSize(QPageSize::A4)));
    const QString texto = textoPdf(dir.filePath("notas.pdf"));
    QVERIFY(texto.contains("Nota 1 del"));
    QVERIFY(texto.contains("Nota 120 del"));
    // Both places take the same number, so this looks for the last page's label: with 3 pages,
    // "Pagina No. 3 de 3".
    QVERIFY(texto.contains(QStringLiteral("Pagina No. %1 de %1").arg(pag.total())));
}

// The 46-character name and the age in words print whole inside their boxes
// on the card (shrunk to fit), with the history number and the birth date,
// and nothing prints over anything.
void TstPaciente::nombreLargoEntero()
{
    QVERIFY(m_clinica->agregarPaciente("H300", "Maria Alejandra Del Pilar Gutierrez De Piñeres",
                                       "1098765432"));
    QVERIFY(data::Bd::ejecutar(m_clinica->cadenaDatos(),
                               "UPDATE Pacientes SET FechaNacimiento = ?, LugarNacimiento = ? "
                               "WHERE NoHistoria = ?",
                               {QDate(1987, 5, 1), "Bogotá", "H300"})
                .ok);
    APLrepEntornoDatos &e = APLrepEntornoDatos::instancia();
    e.cargar();
    QVERIFY(e.abrirFiltrado("Paciente", "NoHistoria", "H300"));
    auto tarjeta = APLrepPaciente();
    QVERIFY(e.enlazar(*tarjeta));
    tarjeta->control(3, "EtiquetaEdad")->caption = "36 años y 10 meses de edad";

    QTemporaryDir dir;
    const QString ruta = dir.filePath("tarjeta.pdf");
    QVERIFY(exportarPdf(*tarjeta, ruta, nullptr, QPageSize(QPageSize::A4)));
    const QVector<PalabraPdf> palabras = palabrasPdf(ruta);
    const Paginacion pag = Motor::paginar(*tarjeta, QSizeF(11906, 16838));
    // Finds where the engine placed a control on the first page and converts it to points, the
    // unit of the PDF words. A name that isn't on that page gives a null rectangle.
    const auto caja = [&pag](const char *nombre) {
        for (const Elemento &el : pag.paginas.front().elementos)
            if (el.control->nombre == QLatin1String(nombre))
                return puntosDeTwips(el.rect);
        return QRectF();
    };
    // Comparing the joined words with the full name makes a cut, missing or foreign word in the
    // box fail.
    QCOMPARE(palabrasEn(palabras, 1, caja("Texto4")).join(' '),
             QString("Maria Alejandra Del Pilar Gutierrez De Piñeres"));
    QCOMPARE(palabrasEn(palabras, 1, caja("EtiquetaEdad")).join(' '),
             QString("36 años y 10 meses de edad"));
    QCOMPARE(palabrasEn(palabras, 1, caja("Texto3")), QStringList{"H300"});
    QCOMPARE(palabrasEn(palabras, 1, caja("Texto5")), QStringList{"01/05/1987"});
    QCOMPARE(palabrasEn(palabras, 1, caja("Texto10")), QStringList{"1098765432"});
    const QStringList encima = solapes(palabras);
    QVERIFY2(encima.isEmpty(), qPrintable(encima.join(", ")));
    // A shrunk age still reads apart from the birthplace printed beside it.
    const QRectF edad = caja("EtiquetaEdad");
    const auto ultimaDeEdad =
        std::find_if(palabras.cbegin(), palabras.cend(), [&](const PalabraPdf &w) {
            return w.pagina == 1 && palabraDentro(w, edad) && w.texto == "edad";
        });
    QVERIFY(ultimaDeEdad != palabras.cend());
    // Looks at words on the same line, with centres less than 2 points apart in height, that start
    // no further left than "edad". Each must leave a gap of 2 points: if "edad" ends at 300, a
    // word starting at 301.5 fails. The address comparison skips "edad" itself, which works
    // because the iterator points into this same vector.
    for (const PalabraPdf &w : palabras)
        if (w.pagina == 1 && &w != &*ultimaDeEdad && w.caja.left() >= ultimaDeEdad->caja.left() &&
            qAbs(w.caja.center().y() - ultimaDeEdad->caja.center().y()) < 2)
            QVERIFY2(w.caja.left() - ultimaDeEdad->caja.right() >= 2,
                     qPrintable(QString("«edad» y «%1» se juntan").arg(w.texto)));
}

// Notes a line longer at a time, their end moving across the page's foot:
// the card's report footer (its rule and its date line) prints whole under
// the last line of the notes, on its page, and every page says which it is
// of how many and holds something of the card. Read from A4 PDFs.
void TstPaciente::pieConLasNotas()
{
    APLrepEntornoDatos &e = APLrepEntornoDatos::instancia();
    QTemporaryDir dir;
    // Collects the distinct page counts of the sweep. If every length gave the same count, the
    // notes would never have reached the page break and the test would prove little.
    QSet<int> totales;
    for (int lineas = 2; lineas <= 16; ++lineas) {
        QStringList notas;
        for (int i = 1; i <= lineas; ++i)
            notas << QStringLiteral("N%1 control sin novedad.").arg(i);
        QVERIFY(data::Bd::ejecutar(m_clinica->cadenaDatos(),
                                   "UPDATE Pacientes SET Notas = ? WHERE NoHistoria = ?",
                                   {notas.join('\n'), "HC-0043"})
                    .ok);
        e.cargar();
        QVERIFY(e.abrirFiltrado("Paciente", "NoHistoria", "HC-0043"));
        auto tarjeta = APLrepPaciente();
        QVERIFY(e.enlazar(*tarjeta));
        const QString ruta = dir.filePath(QStringLiteral("notas%1.pdf").arg(lineas));
        QVERIFY(exportarPdf(*tarjeta, ruta, nullptr, QPageSize(QPageSize::A4)));
        // cleanup() runs only after the whole test, so each pass unloads by itself before the next
        // one rewrites the notes.
        e.descargar();
        // Pages are separated by form feeds; skipping empty pieces keeps one after a closing form
        // feed from being counted as a page.
        const QStringList paginas = textoPdf(ruta).split('\f', Qt::SkipEmptyParts);
        const int total = int(paginas.size());
        totales.insert(total);
        const QVector<PalabraPdf> palabras = palabrasPdf(ruta);
        const QString donde = QStringLiteral("%1 renglones").arg(lineas);
        for (int k = 1; k <= total; ++k) {
            QVERIFY2(
                paginas.at(k - 1).contains(QStringLiteral("Pagina No. %1 de %2").arg(k).arg(total)),
                qPrintable(donde));
            // Each page needs a note mark such as "N12" or the "NOTAS" heading, so a page left
            // with nothing but the footer fails.
            QVERIFY2(
                std::any_of(palabras.cbegin(), palabras.cend(),
                            [k](const PalabraPdf &w) {
                                // A line of the notes ("No." of the page's number is none).
                                return w.pagina == k &&
                                       (QRegularExpression("^N\\d+$").match(w.texto).hasMatch() ||
                                        w.texto == "NOTAS");
                            }),
                qPrintable(QStringLiteral("%1: la página %2 solo tiene pie").arg(donde).arg(k)));
        }
        const QVector<PalabraPdf> ultima =
            palabrasIguales(palabras, QStringLiteral("N%1").arg(lineas));
        // Words are split at spaces, so the footer's "(2 pags)" is found by its first word, "(2".
        // It must appear once in the whole PDF, on the page of the last note and starting below
        // it; heights grow downwards.
        const QVector<PalabraPdf> pie = palabrasIguales(palabras, QStringLiteral("(%1").arg(total));
        QVERIFY2(ultima.size() == 1 && pie.size() == 1 &&
                     pie.first().pagina == ultima.first().pagina &&
                     pie.first().caja.top() > ultima.first().caja.bottom(),
                 qPrintable(donde));
    }
    // The notes' end crossed the page's foot.
    QVERIFY(totales.size() >= 2);
}

// Supplies main() and runs the slots. The moc file is included after it because the Q_OBJECT class
// is defined in this source and not in a header.
QTEST_MAIN(TstPaciente)
#include "tst_paciente.moc"
