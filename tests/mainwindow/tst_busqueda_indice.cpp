// The indexed search lists exactly the rows of the plain scan of Pacientes,
// on a clinic of ten thousand patients and a few hundred generated texts.
#include "data/Bd.h"
#include "data/IndicePacientes.h"
#include "fixtures/ClinicaPrueba.h"
#include "mainwindow/BusquedaPacientes.h"

#include <QRandomGenerator>
#include <QTest>

using namespace mainwindow;

namespace
{

// The words mix accents, capitals, an ordinal sign and names of one or two letters, so a drawn
// name can differ from the typed text in case, accents and length.
const QStringList kNombres = {"María",  "José",   "Ana",   "Luis",      "Carmen", "Ñusta",
                              "Lucía",  "Andrés", "Sofía", "Julián",    "Óscar",  "Inés",
                              "Raúl",   "Ángela", "Zoe",   "Jo",        "Ü",      "Mª",
                              "ANDREA", "lucas",  "Sean",  "Anne-Marie"};
// Quotes, an apostrophe, an underscore and a percent sign are here because they mean something in
// SQL texts or LIKE patterns and must be searched as plain characters. "De la Hoz" adds a surname
// of several words.
const QStringList kApellidos = {"Gómez",     "Rodríguez", "Núñez",    "López",    "Peña",
                                "Pérez",     "O'Brien",   "Ibáñez",   "Cárdenas", "Díaz",
                                "Müller",    "Castro",    "\"Pepe\"", "Ruiz_B",   "50%",
                                "De la Hoz", "Ortiz",     "Rojas",    "Suárez",   "Oñate"};

// The rows of a result as "history|name" texts.
QStringList filas(const data::ResultadoBd &r)
{
    // Row order is kept, so comparing two of these lists also compares the sorting. A NULL history
    // number leaves nothing before the bar.
    QStringList l;
    for (const QSqlRecord &f : r.filas)
        l << f.value("NoHistoria").toString() + '|' + f.value("Nombre").toString();
    return l;
}

// Joins two first names and two surnames and puts a quarter of the results in capitals. The
// closing i differs per patient, so no two generated names are equal.
QString nombreAlAzar(QRandomGenerator &azar, int i)
{
    auto de = [&azar](const QStringList &l) { return l.at(azar.bounded(int(l.size()))); };
    QString nombre =
        de(kNombres) + ' ' + de(kNombres) + ' ' + de(kApellidos) + ' ' + de(kApellidos);
    if (azar.bounded(4) == 0)
        nombre = nombre.toUpper();
    return nombre + ' ' + QString::number(i);
}

// Parts of real names, changed as a user types them: without accents, in
// capitals, with accents where there were none, with blanks and tabs around.
QString textoAlAzar(QRandomGenerator &azar, const QStringList &nombres, const QStringList &numeros)
{
    // One draw in ten gives a piece of an identification number, one in ten a run of whole first
    // names, and the other eight pieces of a stored name.
    switch (azar.bounded(10)) {
    case 0: {
        const QString n = numeros.at(azar.bounded(int(numeros.size())));
        // The length is 1 to 6 and the start is bounded so that the piece fits: 6 digits out of 8
        // can start at 0, 1 or 2.
        const int largo = 1 + azar.bounded(qMin(6, int(n.size())));
        return n.mid(azar.bounded(int(n.size()) - largo + 1), largo);
    }
    case 1: {
        QStringList palabras;
        // From 1 to 18 whole words, far more than a user types, to try long searches too.
        const int cuantas = 1 + azar.bounded(18);
        for (int i = 0; i < cuantas; ++i)
            palabras << kNombres.at(azar.bounded(int(kNombres.size())));
        return palabras.join(' ');
    }
    default:
        break;
    }
    // The name's closing number is one of these words, so digits also get mixed with letters.
    // Skipping empty parts keeps every word at one character or more, which the bounded draws
    // below need.
    const QStringList palabras =
        nombres.at(azar.bounded(int(nombres.size()))).split(' ', Qt::SkipEmptyParts);
    QStringList partes;
    const int cuantas = 1 + azar.bounded(3);
    for (int i = 0; i < cuantas; ++i) {
        const QString p = palabras.at(azar.bounded(int(palabras.size())));
        const int largo = 1 + azar.bounded(qMin(7, int(p.size())));
        QString parte = p.mid(azar.bounded(int(p.size()) - largo + 1), largo);
        switch (azar.bounded(4)) {
        case 0:
            parte = data::Bd::plegarTexto(parte);
            break;
        case 1:
            parte = parte.toUpper();
            break;
        case 2:
            // Only small letters are replaced, so "Ana" becomes "Añá", with accents the stored
            // name does not have.
            parte.replace('a', QChar(0xE1)).replace('o', QChar(0xF6)).replace('n', QChar(0xF1));
            break;
        default:
            break;
        }
        partes << parte;
    }
    return (azar.bounded(3) == 0 ? " " : "") + partes.join(azar.bounded(3) == 0 ? "  " : " ") +
           (azar.bounded(5) == 0 ? "\t" : "");
}

} // namespace

// initTestCase() builds one clinic for all the tests, and they only read it afterwards. The texts
// are drawn from the two lists it fills, so it has to run before igualQueRecorrido_data().
class TstBusquedaIndice : public QObject
{
    Q_OBJECT

    ClinicaPrueba *m_clinica = nullptr;
    // Names as they were inserted. Later updates and deletions don't touch the list, so a drawn
    // text may also come from a patient who is gone or renamed.
    QStringList m_nombres;
    QStringList m_numeros;

    // Adds the patients from desde up to but not including hasta, and stops with false at the
    // first failed insert so that the transaction's caller sees it.
    bool agregar(data::Conexion &c, int desde, int hasta, QRandomGenerator &azar)
    {
        for (int i = desde; i < hasta; ++i) {
            const QString nombre = nombreAlAzar(azar, i);
            // Steps of 7 keep the numbers distinct and eight digits long: 0 gives 10000000 and
            // 9999 gives 10069993.
            const QString numero = QString::number(10000000 + i * 7);
            // Every thirteenth patient, starting with 0, has a NULL history number, so the search
            // is also compared on rows without one.
            const QVariant historia = i % 13 == 0 ? QVariant() : QVariant(QString("H%1").arg(i));
            if (!c.ejecutar("INSERT INTO Pacientes (NoHistoria, Nombre, NoIdentificacion) "
                            "VALUES (?, ?, ?)",
                            {historia, nombre, numero})
                     .ok)
                return false;
            m_nombres << nombre;
            m_numeros << numero;
        }
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = new ClinicaPrueba;
        QVERIFY(m_clinica->valida());
        const QString cadena = m_clinica->cadenaDatos();
        // The fixed seed gives the same patients on each run. Both halves draw from this one
        // generator, so the second goes on where the first stopped.
        QRandomGenerator azar(54);
        // Half the patients are there when the index is built, as on an
        // upgraded store; the rest come one by one afterwards.
        QVERIFY(data::Bd::transaccion(
            cadena, [&](data::Conexion &c) { return agregar(c, 0, 5000, azar); }));
        QVERIFY(data::Bd::transaccion(
            cadena, [](data::Conexion &c) { return data::IndicePacientes::crear(c, nullptr); }));
        QVERIFY(data::Bd::transaccion(
            cadena, [&](data::Conexion &c) { return agregar(c, 5000, 10000, azar); }));
        // Names that each sort just before the one added before them use up
        // the room between two neighbours of the ordered part.
        QVERIFY(data::Bd::transaccion(cadena, [&](data::Conexion &c) {
            for (int k = 40; k >= 1; --k) {
                // k = 40 gives "ab", k = 39 gives "aab" and k = 1 forty times "a" before the "b",
                // so each new name sorts ahead of the previous one.
                const QString nombre = "Zz Apretado " + QString(41 - k, QChar('a')) + 'b';
                if (!c.ejecutar("INSERT INTO Pacientes (NoHistoria, Nombre, NoIdentificacion) "
                                "VALUES (?, ?, ?)",
                                {QString("Z%1").arg(k), nombre, QString("9%1").arg(k)})
                         .ok)
                    return false;
                m_nombres << nombre;
            }
            return true;
        }));
        // Changed and removed patients leave the index in step.
        QVERIFY(data::Bd::ejecutar(cadena,
                                   "UPDATE Pacientes SET Nombre = Nombre || ' Cambiado' WHERE "
                                   "NoHistoria IN ('H10', 'H20', 'H7000', 'H7001')")
                    .ok);
        // None of these numbers is a multiple of 13, so the patients exist. H30 and H40 were there
        // before the index was built, H8000 came after.
        QVERIFY(data::Bd::ejecutar(cadena, "DELETE FROM Pacientes WHERE NoHistoria IN ('H30', "
                                           "'H40', 'H8000')")
                    .ok);
        // A patient inserted without a name; the fixed text "5550001" looks for it by number.
        QVERIFY(data::Bd::ejecutar(cadena, "INSERT INTO Pacientes (NoHistoria, NoIdentificacion) "
                                           "VALUES ('SN', '5550001')")
                    .ok);
    }
    void cleanupTestCase() { delete m_clinica; }

    void igualQueRecorrido_data()
    {
        QTest::addColumn<QString>("texto");
        QRandomGenerator azar(2026);
        for (int i = 0; i < 240; ++i) {
            const QString t = textoAlAzar(azar, m_nombres, m_numeros);
            // The position in the row name keeps rows apart when two draws give the same text.
            QTest::addRow("%d %s", i, qPrintable(t)) << t;
        }
        // Fixed texts the draws may miss: accents alone, quotes, LIKE wildcards, words and signs
        // of full-text query syntax, and numbers with a sign, point or exponent. The adjacent
        // literals starting with "maría " are joined into one search of sixteen words.
        for (const char *t :
             {"a",
              "jo",
              "zz",
              "ü",
              "´´ ~~",
              "'",
              "\"",
              "%",
              "_",
              "\\",
              "50%",
              "o'b",
              "\"pepe\"",
              "ruiz_b",
              "de la",
              "anne-marie",
              "mª",
              "ana OR luis",
              "NEAR(ana",
              "ana*",
              "maría "
              "josé ana luis carmen ñusta lucía andrés sofía julián óscar inés raúl ángela zoe "
              "jo",
              "apretado",
              "zz apretado aaaab",
              "5550001",
              "1.0",
              "-7",
              "1e5",
              "cambiado",
              "qqq",
              "xz",
              "ñ",
              "52",
              "9.",
              "1",
              "a 7",
              "ez ñ"})
            QTest::addRow("fijo %s", t) << QString::fromUtf8(t);
    }
    void igualQueRecorrido()
    {
        QFETCH(QString, texto);
        data::Conexion c(m_clinica->cadenaDatos());
        QVERIFY(BusquedaPacientes::prepararIndice(c));
        QVariantList valores;
        const data::ResultadoBd esperado =
            c.consultar(BusquedaPacientes::sentencia(c, texto, false, valores), valores);
        const data::ResultadoBd indice = BusquedaPacientes::buscarFilas(c, texto, true);
        // Both results must have succeeded before they are compared, as two failed queries could
        // pass for two equal empty lists.
        QVERIFY2(esperado.ok, qPrintable(esperado.error.descripcion));
        QVERIFY2(indice.ok, qPrintable(indice.error.descripcion));
        QCOMPARE(filas(indice), filas(esperado));
    }

    // The generated texts reach every way through the index, not only the
    // scan's empty answer.
    void textosConFilas()
    {
        data::Conexion c(m_clinica->cadenaDatos());
        int conFilas = 0, llenas = 0;
        // The same seed, lists and number of draws as in igualQueRecorrido_data() repeat its 240
        // texts, so the counts below describe the very searches compared there.
        QRandomGenerator azar(2026);
        for (int i = 0; i < 240; ++i) {
            const int n =
                BusquedaPacientes::buscarFilas(c, textoAlAzar(azar, m_nombres, m_numeros), true)
                    .filas.size();
            conFilas += n > 0;
            llenas += n == BusquedaPacientes::kMaximoFilas;
        }
        // More than half of the 240 texts must find somebody, and more than 40 must fill the
        // result up to kMaximoFilas, where which rows come first matters.
        QVERIFY2(conFilas > 120, qPrintable(QString::number(conFilas)));
        QVERIFY2(llenas > 40, qPrintable(QString::number(llenas)));
    }
};

QTEST_MAIN(TstBusquedaIndice)
#include "tst_busqueda_indice.moc"
