/*
 * Checks the helpers that turn dates and names into text, the search pattern for patients, the
 * folder picker and the file icons. Most tests are tables, where a _data function lists inputs
 * with the expected result and the function of the same name compares them. The search tests share
 * one clinic built at the start and only read from it. The session is reset after each test, so
 * dates and formats set in one do not reach another.
 */
#include "core/TextoFecha.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Dibujos.h"

#include <QDialog>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace core;

namespace
{

// The icon as the program shows it (32 x 32), for comparing pictures.
QImage dibujo(const QIcon &icono)
{
    // A fixed size and pixel format make the comparison depend on the picture alone, since icons
    // may arrive in different formats.
    return icono.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// The desktop's dialogs for the length of a test, in place of the fixture's.
struct Escritorio {
    // Initialising the member is what makes the swap: the call installs the new platform and
    // returns the old one. The destructor puts it back, even when a failed check returns early
    // from the test.
    ui::Plataforma *anterior = ui::establecerPlataforma(nullptr);
    ~Escritorio() { ui::establecerPlataforma(anterior); }
};

class TstTextoFecha : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // One clinic for the whole search table: building a store takes a while.
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(m_clinica->agregarPaciente("H1", "María José Núñez", "1"));
        QVERIFY(m_clinica->agregarPaciente("H2", "Mario Pérez", "2"));
        // This name and the next are a pair. If the % in a search for "100%" worked as a wildcard,
        // "Paciente 1000" would be found too.
        QVERIFY(m_clinica->agregarPaciente("H3", "Paciente 100%", "3"));
        QVERIFY(m_clinica->agregarPaciente("H4", "Paciente 1000", "4"));
    }
    void cleanupTestCase() { m_clinica.reset(); }
    // Runs after each data row as well as each plain test, so the session date and age format set
    // by edadUsaLaSesion are gone before the next one.
    void cleanup() { data::reiniciarSesion(); }

    void transcurrido_data()
    {
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("referencia");
        QTest::addColumn<int>("anios");
        QTest::addColumn<int>("meses");
        QTest::addColumn<int>("dias");
        // Whole years are counted first, then whole months, then days: 24 years reach 15 March
        // 2024, 2 months reach 15 May, and 5 days are left.
        QTest::newRow("mayo") << QDate(2000, 3, 15) << QDate(2024, 5, 20) << 24 << 2 << 5;
        // The anniversary of 15 March has not come yet, so 23 years reach March 2023, 11 months
        // reach 15 February 2024, and 5 days remain.
        QTest::newRow("antes del aniversario")
            << QDate(2000, 3, 15) << QDate(2024, 2, 20) << 23 << 11 << 5;
        // Days from the last monthly anniversary (15 Feb), not from a month length.
        QTest::newRow("enero a marzo") << QDate(2024, 1, 15) << QDate(2024, 3, 10) << 0 << 1 << 24;
        QTest::newRow("29 ene a 1 feb") << QDate(2023, 1, 29) << QDate(2023, 2, 1) << 0 << 0 << 3;
        QTest::newRow("31 ene a 1 feb") << QDate(2024, 1, 31) << QDate(2024, 2, 1) << 0 << 0 << 1;
        // February has no day 31, so the month ends on its last day: one month reaches 29 February
        // 2024, and 1 March is one day later.
        QTest::newRow("31 ene a 1 mar") << QDate(2024, 1, 31) << QDate(2024, 3, 1) << 0 << 1 << 1;
        QTest::newRow("mismo dia") << QDate(2024, 3, 5) << QDate(2024, 3, 5) << 0 << 0 << 0;
        QTest::newRow("un anio justo") << QDate(2023, 3, 21) << QDate(2024, 3, 21) << 1 << 0 << 0;
        // A shortened month does not complete early. On 28 February the 29th has not been reached,
        // so the count is still 22 years and 11 months, with 30 days from 29 January.
        QTest::newRow("bisiesto antes del 1 mar")
            << QDate(2000, 2, 29) << QDate(2023, 2, 28) << 22 << 11 << 30;
        // One day later the year is complete, and the days are counted from 28 February, the last
        // day that month has. That gives 23 years, 0 months and 1 day.
        QTest::newRow("bisiesto el 1 mar")
            << QDate(2000, 2, 29) << QDate(2023, 3, 1) << 23 << 0 << 1;
        // A start after the reference gives zeros, not negative figures.
        QTest::newRow("inicio posterior") << QDate(2024, 6, 1) << QDate(2024, 5, 1) << 0 << 0 << 0;
    }
    void transcurrido()
    {
        QFETCH(QDate, inicio);
        QFETCH(QDate, referencia);
        QFETCH(int, anios);
        QFETCH(int, meses);
        QFETCH(int, dias);
        // The three parts are compared separately, so a failure shows whether the years, the
        // months or the days are wrong.
        const Transcurrido t = tiempoTranscurrido(inicio, referencia);
        QCOMPARE(t.anios, anios);
        QCOMPARE(t.meses, meses);
        QCOMPARE(t.dias, dias);
    }

    void edad_data()
    {
        QTest::addColumn<QDate>("nacimiento");
        QTest::addColumn<QDate>("referencia");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("esperado");
        // Most rows share these two dates, which are 24 years, 2 months and 5 days apart, so only
        // the format changes the text.
        const QDate n(2000, 3, 15), r(2024, 5, 20);
        QTest::newRow("Años") << n << r << "Años"
                              << "24 años de edad";
        QTest::newRow("Años, meses") << n << r << "Años, meses"
                                     << "24 años y 2 meses de edad";
        QTest::newRow("Automático") << n << r << "Automático"
                                    << "24 años y 2 meses de edad";
        // An empty or unknown format falls back to years and months, the same text as
        // "Automático".
        QTest::newRow("sin formato") << n << r << ""
                                     << "24 años y 2 meses de edad";
        QTest::newRow("desconocido") << n << r << "Décadas"
                                     << "24 años y 2 meses de edad";
        // The names are also accepted with a blank before the comma and with capitals in the later
        // words.
        QTest::newRow("Años , Meses") << n << r << "Años , Meses"
                                      << "24 años y 2 meses de edad";
        QTest::newRow("Años, meses, días") << n << r << "Años, meses, días"
                                           << "24 años con 2 meses y 5 días de edad";
        QTest::newRow("Años , Meses, Días") << n << r << "Años , Meses, Días"
                                            << "24 años con 2 meses y 5 días de edad";
        // The years are turned into months: 24 x 12 + 2 = 290. Days left over are dropped unless
        // the format asks for them.
        QTest::newRow("Meses") << n << r << "Meses"
                               << "290 meses de edad";
        QTest::newRow("Meses, días") << n << r << "Meses, días"
                                     << "290 meses y 5 días de edad";
        QTest::newRow("Meses , Días") << n << r << "Meses , Días"
                                      << "290 meses y 5 días de edad";
        // Counts real calendar days: 24 years with 6 leap days make 8766, and 66 more run from 15
        // March to 20 May. Thousands are separated by a dot.
        QTest::newRow("Días") << n << r << "Días"
                              << "8.832 días de edad";
        QTest::newRow("días desde aniversario")
            << QDate(2024, 1, 15) << QDate(2024, 3, 10) << "Años, meses, días"
            << "0 años con 1 mes y 24 días de edad";
        QTest::newRow("un año") << QDate(2023, 3, 21) << QDate(2024, 3, 21) << "Años"
                                << "1 año de edad";
        // A zero part is still written, and in the plural: "0 meses".
        QTest::newRow("un año cero meses")
            << QDate(2023, 3, 21) << QDate(2024, 3, 21) << "Años, meses"
            << "1 año y 0 meses de edad";
        QTest::newRow("bebe") << QDate(2024, 3, 1) << QDate(2024, 3, 21) << "Años, meses, días"
                              << "0 años con 0 meses y 20 días de edad";
        // Each unit takes its singular separately; these dates are exactly one year, one month and
        // one day apart.
        QTest::newRow("singulares")
            << QDate(2023, 2, 15) << QDate(2024, 3, 16) << "Años, meses, días"
            << "1 año con 1 mes y 1 día de edad";
        QTest::newRow("13 meses") << QDate(2023, 2, 15) << QDate(2024, 3, 16) << "Meses"
                                  << "13 meses de edad";
        QTest::newRow("1 mes") << QDate(2024, 2, 15) << QDate(2024, 3, 16) << "Meses"
                               << "1 mes de edad";
        QTest::newRow("13 meses y 1 día")
            << QDate(2023, 2, 15) << QDate(2024, 3, 16) << "Meses, días"
            << "13 meses y 1 día de edad";
        QTest::newRow("1 día") << QDate(2024, 3, 15) << QDate(2024, 3, 16) << "Días"
                               << "1 día de edad";
        // No 16-bit limit on the day count.
        QTest::newRow("muchos días") << QDate(1920, 1, 1) << QDate(2024, 1, 1) << "Días"
                                     << "37.986 días de edad";
        // Without a birth date the result is empty, not an age of zero.
        QTest::newRow("sin nacimiento") << QDate() << r << "Años"
                                        << "";
    }
    void edad()
    {
        QFETCH(QDate, nacimiento);
        QFETCH(QDate, referencia);
        QFETCH(QString, formato);
        QFETCH(QString, esperado);
        QCOMPARE(funEdadTexto(nacimiento, referencia, formato), esperado);
    }

    void edadUsaLaSesion()
    {
        // Called with the birth date alone, funEdadTexto takes the reference date and the format
        // from the session.
        data::sesion().ZUVGLvSesionFecha = QDate(2024, 5, 20);
        data::sesion().ZUVGLvPacientesFormatoEdad = QStringLiteral("Años");
        QCOMPARE(funEdadTexto(QDate(2000, 3, 15)), QStringLiteral("24 años de edad"));
        // The format is read again on each call, so a change in the session shows at once without
        // any reset.
        data::sesion().ZUVGLvPacientesFormatoEdad = QStringLiteral("Días");
        QCOMPARE(funEdadTexto(QDate(2024, 5, 10)), QStringLiteral("10 días de edad"));
    }

    void descripcion_data()
    {
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QDate>("referencia");
        QTest::addColumn<QString>("esperado");
        const QDate r(2024, 3, 7);
        QTest::newRow("hoy") << r << r << "Hoy";
        // Today and yesterday have words of their own; older dates get "Hace" with the time passed
        // and then the date.
        QTest::newRow("ayer") << QDate(2024, 3, 6) << r << "Ayer";
        QTest::newRow("ayer mes anterior") << QDate(2024, 2, 29) << QDate(2024, 3, 1) << "Ayer";
        // When days are part of the text, the date carries its weekday and no year. With less than
        // a month passed, the weekday is shortened to three letters.
        QTest::newRow("cinco días") << QDate(2024, 3, 2) << r << "Hace 5 días, el SÁB 02/MAR";
        QTest::newRow("29 ene a 1 feb no es hoy")
            << QDate(2023, 1, 29) << QDate(2023, 2, 1) << "Hace 3 días, el DOM 29/ENE";
        // With months and days, the weekday is written in full: 4 March to 5 May is 2 months and 1
        // day.
        QTest::newRow("meses y un día")
            << QDate(2024, 3, 4) << QDate(2024, 5, 5) << "Hace 2 meses y 1 día, el LUNES 04/MAR";
        // With no days left over, the weekday goes and the year appears in its place.
        QTest::newRow("meses justos")
            << QDate(2024, 3, 4) << QDate(2024, 5, 4) << "Hace 2 meses, el 04/MAR/2024";
        QTest::newRow("año y meses")
            << QDate(2023, 3, 4) << QDate(2024, 6, 4) << "Hace 1 año y 3 meses, el 04/MAR/2023";
        // From 3 March 2021 to 7 March 2024 there are 3 years and 4 days. Once years are counted
        // the days are left out, and the full date makes up for them.
        QTest::newRow("años y días sin días")
            << QDate(2021, 3, 3) << r << "Hace 3 años, el 03/MAR/2021";
        QTest::newRow("un mes") << QDate(2024, 2, 7) << r << "Hace 1 mes, el 07/FEB/2024";
        QTest::newRow("miércoles")
            << QDate(2024, 3, 6) << QDate(2024, 3, 10) << "Hace 4 días, el MIÉ 06/MAR";
        QTest::newRow("desde el aniversario mensual")
            << QDate(2024, 1, 15) << QDate(2024, 3, 10) << "Hace 1 mes y 24 días, el LUNES 15/ENE";
        // The day before counts as yesterday across a month end too, even when the next month has
        // no day 31.
        QTest::newRow("31 ene a 1 feb") << QDate(2024, 1, 31) << QDate(2024, 2, 1) << "Ayer";
        // A later date has passed no time: its date, never "Hoy".
        QTest::newRow("día siguiente") << QDate(2024, 3, 8) << r << "08/MAR/2024";
        QTest::newRow("año siguiente") << QDate(2025, 1, 2) << r << "02/ENE/2025";
        // Either date missing gives an empty text.
        QTest::newRow("sin fecha") << QDate() << r << "";
        QTest::newRow("sin referencia") << r << QDate() << "";
    }
    void descripcion()
    {
        QFETCH(QDate, fecha);
        QFETCH(QDate, referencia);
        QFETCH(QString, esperado);
        QCOMPARE(funFechaDescripcion(fecha, referencia), esperado);
    }

    void fechaTexto_data()
    {
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QString>("esperado");
        // The weekday keeps only its first letter in capitals, the day has two digits and the
        // month is three capital letters, followed by the full year.
        QTest::newRow("martes") << QDate(2024, 3, 5) << "Martes 05/MAR/2024";
        QTest::newRow("viernes") << QDate(2026, 12, 11) << "Viernes 11/DIC/2026";
        QTest::newRow("miercoles") << QDate(2024, 1, 3) << "Miércoles 03/ENE/2024";
        QTest::newRow("sabado") << QDate(2024, 8, 31) << "Sábado 31/AGO/2024";
        // A null date gives an empty text instead of a weekday with blanks around it.
        QTest::newRow("sin fecha") << QDate() << "";
    }
    void fechaTexto()
    {
        QFETCH(QDate, fecha);
        QFETCH(QString, esperado);
        QCOMPARE(funFechaTexto(fecha), esperado);
    }

    void mesUltimoDia_data()
    {
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QDate>("esperado");
        // The day given does not matter, only its month and year: 10 February 2024 gives the 29th,
        // while the same month of 2023 gives the 28th.
        QTest::newRow("febrero bisiesto") << QDate(2024, 2, 10) << QDate(2024, 2, 29);
        QTest::newRow("febrero comun") << QDate(2023, 2, 1) << QDate(2023, 2, 28);
        QTest::newRow("diciembre") << QDate(2023, 12, 31) << QDate(2023, 12, 31);
        QTest::newRow("abril") << QDate(2024, 4, 30) << QDate(2024, 4, 30);
        // A null date stays null, so callers can pass an optional date straight through.
        QTest::newRow("sin fecha") << QDate() << QDate();
    }
    void mesUltimoDia()
    {
        QFETCH(QDate, fecha);
        QFETCH(QDate, esperado);
        QCOMPARE(funMesUltimoDia(fecha), esperado);
    }

    void capitalizar_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        // Only the first letter of the whole text is raised and the rest is lowered, so the
        // surname loses its capital. nombrePropio is the one that works word by word.
        QTest::newRow("mayusculas") << "JUAN PÉREZ"
                                    << "Juan pérez";
        // Blanks around the text are removed before the first letter is raised; otherwise the
        // capital would be spent on a blank. A text of blanks alone becomes empty.
        QTest::newRow("blancos alrededor") << "  ana  "
                                           << "Ana";
        QTest::newRow("solo blancos") << "   "
                                      << "";
        QTest::newRow("vacio") << ""
                               << "";
        // Accented letters and ñ have to change case like any other.
        QTest::newRow("acento inicial") << "ÁNGELA"
                                        << "Ángela";
        QTest::newRow("eñe") << "ñame"
                             << "Ñame";
    }
    void capitalizar()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(funTextoCapitalizar(texto), esperado);
    }

    void nombrePropio_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        // Blanks inside the text are kept exactly as typed, two here, and so are those at the
        // ends, unlike in funTextoCapitalizar.
        QTest::newRow("espacios dobles") << "MARÍA  PÉREZ"
                                         << "María  Pérez";
        QTest::newRow("mezcla") << "mI pErRo fIDO"
                                << "Mi Perro Fido";
        QTest::newRow("minúsculas") << "juan de la cruz"
                                    << "Juan De La Cruz";
        QTest::newRow("acentos y eñes") << "ÁRBOL ñandú ÑÁÑEZ"
                                        << "Árbol Ñandú Ñáñez";
        // A hyphen does not start a new word, so the second half stays in lower case.
        QTest::newRow("guion une") << "san-josé"
                                   << "San-josé";
        QTest::newRow("blancos alrededor") << "  ana  "
                                           << "  Ana  ";
        QTest::newRow("tabulador y salto") << "ana\tMARÍA\r\nLUZ"
                                           << "Ana\tMaría\r\nLuz";
        // A null character separates words as a blank does. It is joined in as QChar(0) because
        // plain C-string text would end at it.
        QTest::newRow("nulo separa") << QStringLiteral("ana") + QChar(0) + QStringLiteral("luz")
                                     << QStringLiteral("Ana") + QChar(0) + QStringLiteral("Luz");
        // A digit counts as the start of the word, so the letters after it are lowered: "2DO"
        // gives "2do".
        QTest::newRow("cifra abre la palabra") << "LUIS 2DO"
                                               << "Luis 2do";
        // An opening parenthesis or quote does not use up the capital; the first letter after it
        // gets it.
        QTest::newRow("paréntesis") << "ANA (gemela)"
                                    << "Ana (Gemela)";
        QTest::newRow("comillas") << "\"PEPE\" «lUCHO» 'tico'"
                                  << "\"Pepe\" «Lucho» 'Tico'";
        QTest::newRow("vacío") << ""
                               << "";
    }
    void nombrePropio()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(core::nombrePropio(texto), esperado);
    }

    void patron_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        // Accents and capitals are removed from the searched text, and ñ becomes n.
        QTest::newRow("acentos") << "María José"
                                 << "maria jose";
        QTest::newRow("eñe") << "NIÑO"
                             << "nino";
        QTest::newRow("dos blancos") << "San  José"
                                     << "san jose";
        // Pairs of blanks are replaced in a single pass: of three, the first two become one and
        // the third remains, which leaves two.
        QTest::newRow("tres blancos dejan dos") << "San   José"
                                                << "san  jose";
        QTest::newRow("blancos alrededor") << "  Cali  "
                                           << "cali";
        QTest::newRow("vacio") << ""
                               << "";
        QTest::newRow("solo blancos") << "    "
                                      << "";
        // The characters special to LIKE, % and _, and the backslash that escapes them, each get a
        // backslash in front. The doubled backslashes here are C++ spelling: the pattern itself
        // reads 50\%\_a\\b.
        QTest::newRow("comodines escapados") << "50%_a\\b"
                                             << "50\\%\\_a\\\\b";
    }
    void patron()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(funBuscarPatron(texto), esperado);
    }

    void patronEnLaBase_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("encontrados");
        // Typed without accents, the text must still find a name stored with them, so the stored
        // side has to be compared without accents too.
        QTest::newRow("sin acento") << "jose" << QStringList{"María José Núñez"};
        QTest::newRow("con acento") << "MARÍA" << QStringList{"María José Núñez"};
        QTest::newRow("eñe") << "nuñez" << QStringList{"María José Núñez"};
        // The two blanks shrink to one in the pattern, which is why this matches the single blank
        // between José and Núñez.
        QTest::newRow("frase") << "Jose  Nunez" << QStringList{"María José Núñez"};
        QTest::newRow("varios") << "mar" << QStringList{"María José Núñez", "Mario Pérez"};
        QTest::newRow("porcentaje literal") << "100%" << QStringList{"Paciente 100%"};
        QTest::newRow("guion bajo literal") << "a_b" << QStringList();
        // An empty search text restricts nothing, and the patients come back in the order of their
        // history numbers, H1 to H4.
        QTest::newRow("todos") << ""
                               << QStringList{"María José Núñez", "Mario Pérez", "Paciente 100%",
                                              "Paciente 1000"};
    }
    void patronEnLaBase()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, encontrados);
        QVERIFY(m_clinica && m_clinica->valida());
        data::Conexion c(m_clinica->cadenaDatos());
        QVERIFY(c.abierta());
        // Filled while the condition is built, so the condition and these values belong together
        // and must go to the same query.
        QVariantList valores;
        const QString condicion = funBuscarPatronCondicion(c, "Nombre", texto, valores);
        // The fixed order lets the names be compared as a list; without ORDER BY, SQL promises
        // none.
        const data::ResultadoBd r = c.consultar(
            "SELECT Nombre FROM Pacientes WHERE " + condicion + " ORDER BY NoHistoria", valores);
        QVERIFY(r.ok);
        QStringList nombres;
        for (int i = 0; i < r.filas.size(); ++i)
            nombres << r.valor(i, "Nombre").toString();
        QCOMPARE(nombres, encontrados);
    }

    void carpetaCancelada()
    {
        // Needed to get a real QFileDialog, which the timer can then find among the top-level
        // windows.
        const Escritorio escritorio;
        // The dialog is closed from a timer: cancelling gives "".
        QTimer::singleShot(0, [] {
            // The call below blocks until the dialog closes, so this runs inside the dialog's own
            // event loop. The dialog is found through the application because the function hands
            // out no pointer to it.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QFileDialog *>(w))
                    d->reject();
        });
        QCOMPARE(funCarpetaSeleccionar(nullptr, QStringLiteral("Carpeta de datos")), QString());
    }

    void carpetaElegida()
    {
        const Escritorio escritorio;
        QTemporaryDir dir;
        QTimer::singleShot(0, [&dir] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QFileDialog *>(w)) {
                    QCOMPARE(d->windowTitle(), QStringLiteral("Carpeta de datos"));
                    // The folder is both entered and selected, so that accepting the dialog
                    // returns this folder and not a neighbour or its parent.
                    d->setDirectory(dir.path());
                    d->selectFile(dir.path());
                    // QFileDialog declares accept() as protected, so it is invoked by name through
                    // the meta-object.
                    QMetaObject::invokeMethod(d, "accept");
                }
        });
        const QString elegida = funCarpetaSeleccionar(nullptr, QStringLiteral("Carpeta de datos"));
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link, and the dialog may spell the same place differently.
        QCOMPARE(QFileInfo(elegida).canonicalFilePath(), QFileInfo(dir.path()).canonicalFilePath());
    }

    // A folder and a file get different pictures, each with something drawn;
    // a missing file still gets a file's picture, never a folder's.
    void iconos()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath("informe.pdf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
        f.close();
        const QImage archivo = dibujo(funArchivoIcono(f.fileName()));
        const QImage carpeta = dibujo(funArchivoIcono(dir.path()));
        // This file is never created, so its icon cannot come from anything on disk.
        const QImage falta = dibujo(funArchivoIcono(dir.filePath("no existe.pdf")));
        // Without these checks an empty picture would pass the inequality tests below, since it
        // too differs from a folder's.
        QVERIFY(tieneTrazo(archivo));
        QVERIFY(tieneTrazo(carpeta));
        QVERIFY(tieneTrazo(falta));
        QVERIFY(archivo != carpeta);
        QVERIFY(falta != carpeta);
        // The same kind of file, the same picture.
        QFile otro(dir.filePath("otro.pdf"));
        QVERIFY(otro.open(QIODevice::WriteOnly));
        otro.write("%PDF-1.4\n");
        otro.close();
        // The two files differ only in name, so the icon must depend on the kind of file and not
        // on which one it is.
        QCOMPARE(dibujo(funArchivoIcono(otro.fileName())), archivo);
    }

private:
    // A pointer, so the store can be built in initTestCase, where a failure is reported as a test
    // result, and released in cleanupTestCase.
    std::unique_ptr<ClinicaPrueba> m_clinica;
};

// The generated main creates the application object that the dialogs and icons need. The include
// after it brings in moc's output, which a Q_OBJECT class declared in a .cpp file requires.
QTEST_MAIN(TstTextoFecha)
#include "tst_textofecha.moc"
