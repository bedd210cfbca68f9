/*
 * Checks the patient search at three levels: how typed text becomes words or a number, which rows
 * the resulting statement finds, and how the search panel shows them. A text that reads as a
 * number is looked for in the identification, and other text is folded to plain lower-case words
 * that must each occur in the name. Most tests fill a clinic of their own, point the global
 * session at it with iniciarSesion() and then search. With SQLite an index speeds the search up,
 * so its rows are compared with those of a plain scan and it is followed through inserts, updates
 * and deletes.
 */
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "mainwindow/BusquedaPacientes.h"
#include "ui/Rejilla.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

using namespace mainwindow;

namespace
{

// Keeps the order of the result and leaves out the creation row, so a test can compare the
// patients alone whether or not the user may create them.
QStringList nombres(const ResultadoBusqueda &r)
{
    QStringList l;
    for (const FilaBusqueda &f : r.filas)
        if (f.tipo != FilaBusqueda::Tipo::Crear)
            l << f.nombre;
    return l;
}

// The search takes its connection and its rights from the session, so this has to run before a
// search. The crear flag decides whether a creation row may follow the patients.
void iniciarSesion(const ClinicaPrueba &clinica, bool crear)
{
    data::reiniciarSesion();
    data::Sesion &s = data::sesion();
    s.ZUVGLvUsuarioNombre = "Administrador";
    s.ZUVGLvConexionDatos = clinica.cadenaDatos();
    s.ZUVGLvPermisoPacientesAcceso = true;
    s.ZUVGLvPermisoPacientesCrear = crear;
}

} // namespace

class TstBusqueda : public QObject
{
    Q_OBJECT

    ClinicaPrueba *m_clinicaIndice = nullptr;

private Q_SLOTS:
    // The clinic is built by the first row that needs it. Where that test is skipped the pointer
    // stays null, and deleting null does nothing.
    void cleanupTestCase() { delete m_clinicaIndice; }

    void numeros_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("numero");
        QTest::newRow("entre blancos") << "  52123 " << true;
        QTest::newRow("con puntos") << "1.234.567" << true;
        QTest::newRow("decimal coma") << "12,5" << true;
        QTest::newRow("signo") << "-45" << true;
        QTest::newRow("exponente") << "1E5" << true;
        // A hyphen counts as a sign only in front, so "12-345" is searched as text while "-45" is
        // a number.
        QTest::newRow("guion en medio") << "12-345" << false;
        QTest::newRow("palabra") << "maria" << false;
        QTest::newRow("mezcla") << "52123 ana" << false;
        // Separators are accepted between digits, but a text with no digit at all is no number.
        QTest::newRow("solo punto") << "." << false;
        QTest::newRow("porcentaje") << "50%" << false;
    }
    void numeros()
    {
        QFETCH(QString, texto);
        QFETCH(bool, numero);
        QCOMPARE(BusquedaPacientes::esNumero(texto), numero);
    }

    void criterioNumericoBuscaIdentificacion()
    {
        ClinicaPrueba clinica;
        QVERIFY(clinica.valida());
        data::Conexion c(clinica.cadenaDatos());
        QVariantList valores;
        // The blanks are trimmed and the number is bound as "%52123%", so it may stand anywhere in
        // the identification. The value travels in valores and the condition holds only a
        // placeholder.
        const QString cond = BusquedaPacientes::funBuscarPacienteCriterio(c, "  52123 ", valores);
        QVERIFY(cond.startsWith("NoIdentificacion LIKE ?"));
        QCOMPARE(valores, QVariantList{"%52123%"});
        valores.clear();
        QVERIFY(
            BusquedaPacientes::funBuscarPacienteCriterio(c, "peña", valores).contains("Nombre"));
    }

    void encuentra_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("esperados");
        const QString maria = "María José Núñez";
        QTest::newRow("sin tildes") << "maria jose" << QStringList{maria};
        QTest::newRow("apellido") << "nunez" << QStringList{maria};
        QTest::newRow("toda tilde se ignora") << "nüñêz" << QStringList{maria};
        // Each word is looked for by itself, so the order and the number of blanks between them
        // don't matter.
        QTest::newRow("mayusculas y desorden") << "NÚÑEZ   maría" << QStringList{maria};
        QTest::newRow("identificacion entre blancos") << "  52123 " << QStringList{maria};
        // "212" sits in the middle of 1052123, the identification of H1.
        QTest::newRow("parte de identificacion") << "212" << QStringList{maria};
        // No patient below has a 7 in the identification; the numbers jump from 6 to 8 to keep it
        // so.
        QTest::newRow("numero no busca en nombre") << "7" << QStringList{};
        // The percent sign must stand for itself. As a wildcard, "50%" would also find "Rebaja 500
        // Pérez".
        QTest::newRow("porcentaje literal") << "50%" << QStringList{"Rebaja 50% Pérez"};
        // The apostrophe has to be part of the match: "Sean OBrien" is there to be left out.
        QTest::newRow("apostrofo literal") << "O'B" << QStringList{"Sean O'Brien"};
        // An underscore taken as a one-character wildcard would also match the "Axb" of H7.
        QTest::newRow("guion bajo literal") << "a_b" << QStringList{"Ana_Beltrán"};
        // Some LIKE dialects read [x] as a set of characters, which would find "Caso x Ruiz" too.
        QTest::newRow("corchete literal") << "[x]" << QStringList{"Caso [x] Ruiz"};
        QTest::newRow("nada") << "zzz" << QStringList{};
    }
    void encuentra()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, esperados);
        // A fresh clinic for each data row, so no row depends on what an earlier one stored.
        ClinicaPrueba clinica;
        QVERIFY(clinica.valida());
        QVERIFY(clinica.agregarPaciente("H1", "María José Núñez", "1052123"));
        QVERIFY(clinica.agregarPaciente("H2", "Rebaja 50% Pérez", "2"));
        QVERIFY(clinica.agregarPaciente("H3", "Rebaja 500 Pérez", "3"));
        QVERIFY(clinica.agregarPaciente("H4", "Sean O'Brien", "4"));
        QVERIFY(clinica.agregarPaciente("H5", "Sean OBrien", "5"));
        QVERIFY(clinica.agregarPaciente("H6", "Ana_Beltrán", "6"));
        QVERIFY(clinica.agregarPaciente("H7", "Axb Beltrán", "8"));
        QVERIFY(clinica.agregarPaciente("H8", "Caso [x] Ruiz", "9"));
        QVERIFY(clinica.agregarPaciente("H9", "Caso x Ruiz", "10"));
        iniciarSesion(clinica, false);

        const ResultadoBusqueda r = BusquedaPacientes::proAPP_proPacienteBUSCAR(texto.trimmed());
        QVERIFY2(!r.error.hayError(), qPrintable(r.error.descripcion));
        QCOMPARE(nombres(r), esperados);
        // The found flag has to agree with the list; an empty answer without an error is a valid
        // result.
        QCOMPARE(r.encontrado, !esperados.isEmpty());
        QCOMPARE(r.filas.size(), esperados.size()); // no creation row without the right
    }

    // Pasted text: each word is one condition of the statement, so a long
    // text is cut to its first different words instead of failing; control
    // characters never reach the query.
    void textoPegado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("esperados");
        const QString maria = "María José Núñez";
        QStringList repetidas;
        // Three spellings that fold to the same "maria". With "nunez" behind them, 1501 typed
        // words come down to two conditions.
        for (int i = 0; i < 1500; ++i)
            repetidas << (i % 3 == 0 ? "MARÍA" : i % 3 == 1 ? "maria" : "Maria");
        QTest::newRow("la misma palabra mil quinientas veces")
            << repetidas.join(' ') + " nunez" << QStringList{maria};
        // Sixteen different parts of the name, then twelve hundred that are in
        // no name: only the first sixteen count.
        QStringList primeras = {"m", "a", "r", "i",  "j",  "o",  "s",  "e",
                                "n", "u", "z", "ma", "ar", "ri", "ia", "jo"};
        // The sixteen parts all occur in "María José Núñez", so the 1200 words added here would
        // rule her out if even one of them counted.
        QStringList largas = primeras;
        for (int i = 0; i < 1200; ++i)
            largas << QString("qx%1").arg(i);
        QTest::newRow("mil doscientas palabras distintas")
            << largas.join(' ') << QStringList{maria};
        // "lopez" is in no way part of her name, yet she is found, because a seventeenth word is
        // dropped instead of adding a condition.
        QTest::newRow("la decimoséptima no cuenta")
            << (primeras + QStringList{"lopez"}).join(' ') << QStringList{maria};
        // Sixty thousand characters must end in an empty answer, not in an error from the
        // database. The next row asks the same of a number.
        QTest::newRow("una palabra enorme") << QString(60000, QChar('a')) << QStringList{};
        QTest::newRow("un numero enorme") << QString(60000, QChar('7')) << QStringList{};
        // A long word is not simply thrown away: if it were, "maria" alone would find two
        // patients.
        QTest::newRow("palabra enorme tras otra")
            << "maria " + QString(300, QChar('x')) << QStringList{};
        QTest::newRow("NUL al principio") << QString(QChar(0)) + "nunez" << QStringList{maria};
        // A NUL is taken out and the pieces join again, so "nu" and "nez" become "nunez".
        QTest::newRow("NUL en medio") << "nu" + QString(QChar(0)) + "nez" << QStringList{maria};
        // Here the joined word is "lopezx", which nobody has. Cutting the text at the NUL would
        // wrongly find "María López".
        QTest::newRow("NUL tras la palabra") << "lopez" + QString(QChar(0)) + "x" << QStringList{};
        // The "e" is added as a separate string because a hexadecimal escape takes in every hex
        // digit that follows, and "\x7fe" would be read as one character.
        QTest::newRow("escape y borrado") << "\x1bjos\x7f" + QString("e") << QStringList{maria};
        // Tab and line break are control characters too, but they divide words: "maria" and
        // "lopez" are two conditions here, not one joined word.
        QTest::newRow("tabulador separa") << "maria\tlopez" << QStringList{"María López"};
        QTest::newRow("salto de linea separa") << "jose\r\nmaria" << QStringList{maria};
        // The NUL is removed before the text is judged, so what remains is the number 52123.
        QTest::newRow("numero con NUL") << "52" + QString(QChar(0)) + "123" << QStringList{maria};
        // Nothing is left to search for, which must give no rows and no error rather than the
        // whole table.
        QTest::newRow("solo control") << QString(QChar(0)) + "\x01\x02" << QStringList{};
    }
    void textoPegado()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, esperados);
        ClinicaPrueba clinica;
        QVERIFY(clinica.agregarPaciente("H1", "María José Núñez", "52123"));
        QVERIFY(clinica.agregarPaciente("H2", "María López", "77"));
        QVERIFY(clinica.agregarPaciente("H3", "Pedro Pérez", "99"));
        iniciarSesion(clinica, false);
        // The text goes in as typed, without the trimming that encuentra() does first, because the
        // search has to cope with raw input.
        const ResultadoBusqueda r = BusquedaPacientes::proAPP_proPacienteBUSCAR(texto);
        QVERIFY2(!r.error.hayError(), qPrintable(r.error.descripcion.left(200)));
        QCOMPARE(nombres(r), esperados);
        QVERIFY(clinica.erroresMostrados().isEmpty());

        // Without the index: the same words, and no control character bound.
        data::Conexion c(clinica.cadenaDatos());
        QVariantList valores;
        // The false asks for the plain scan even where an index exists, so both ways are checked
        // with the same data rows.
        const QString sql = BusquedaPacientes::sentencia(c, texto, false, valores);
        for (const QVariant &v : valores)
            for (const QChar ch : v.toString())
                QVERIFY(ch.category() != QChar::Other_Control);
        const data::ResultadoBd b = c.consultar(sql, valores);
        QVERIFY2(b.ok, qPrintable(b.error.descripcion.left(200)));
        // The statement must also run for a text with no words left, and then return no rows.
        QCOMPARE(b.filas.size(), esperados.size());
    }

    // Case and accents are folded before words are compared, so "María", "MARIA" and "maria" are
    // one. The words stay in the order of their first appearance.
    void palabrasRepetidasCuentanUnaVez()
    {
        QCOMPARE(BusquedaPacientes::palabras("  María MARIA  maria José\tjose Ñandú "),
                 (QStringList{"maria", "jose", "nandu"}));
        QStringList veinte;
        for (int i = 1; i <= 20; ++i)
            veinte << QString("p%1").arg(i);
        // Of twenty different words p1 to p20 just p1 to p16 remain, the same limit that
        // textoPegado() meets through the search.
        QCOMPARE(BusquedaPacientes::palabras(veinte.join(' ')), veinte.mid(0, 16));
    }

    void panelIgnoraTextoDeSoloControl()
    {
        ClinicaPrueba clinica;
        QVERIFY(clinica.agregarPaciente("H1", "María José Núñez", "52123"));
        // The create right is given on purpose: even then a text without a usable character must
        // not bring up the creation row.
        iniciarSesion(clinica, true);
        PanelBusquedaPacientes panel;
        panel.show();
        // Starts with status and list both hidden. A search that ran would bring one of them out,
        // so finding both still hidden shows that Return did nothing.
        panel.reiniciar();
        panel.texto()->setText(QString(QChar(0)) + "\x01");
        QTest::keyClick(panel.texto(), Qt::Key_Return);
        QVERIFY(panel.estado()->isHidden());
        QVERIFY(panel.lista()->isHidden());
        QCOMPARE(panel.lista()->rowCount(), 0);
    }

    void cincuentaFilasYCrear()
    {
        ClinicaPrueba clinica;
        QVERIFY(clinica.valida());
        // Inserted from 60 down to 1, so the ascending order can't come from the order of
        // insertion. The two-digit padding makes the order by name the same as the order by
        // number.
        for (int i = 60; i >= 1; --i)
            QVERIFY(clinica.agregarPaciente(QString("H%1").arg(i),
                                            QString("Gómez %1").arg(i, 2, 10, QChar('0')),
                                            QString("ID%1").arg(i)));
        QVERIFY(clinica.agregarPaciente("H99", "Pérez Otro", "ID99"));
        iniciarSesion(clinica, true);

        const ResultadoBusqueda r = BusquedaPacientes::proAPP_proPacienteBUSCAR("gomez");
        QVERIFY(r.encontrado);
        // Sixty patients match, fifty are returned and the creation row comes on top of that
        // limit: 50 + 1 = 51.
        QCOMPARE(r.filas.size(), 51);
        QCOMPARE(r.filas.first().nombre, QString("Gómez 01"));
        QCOMPARE(r.filas.at(49).nombre, QString("Gómez 50"));
        const FilaBusqueda &crear = r.filas.last();
        QCOMPARE(crear.tipo, FilaBusqueda::Tipo::Crear);
        QCOMPARE(crear.nombre, QString("Crear como nuevo paciente..."));
        QCOMPARE(crear.icono, QString("icoEstadoON"));
        QCOMPARE(crear.colorTexto, 13402112);
    }

    void ordenSinDistinguirMayusculas()
    {
        ClinicaPrueba clinica;
        // Comparing character codes would give Beto, zoe, Ángel, since lower case comes after
        // upper case and Á after both. The expected order holds only if case and accents are
        // ignored.
        QVERIFY(clinica.agregarPaciente("H1", "zoe Ana", "1"));
        QVERIFY(clinica.agregarPaciente("H2", "Ángel Ana", "2"));
        QVERIFY(clinica.agregarPaciente("H3", "Beto Ana", "3"));
        iniciarSesion(clinica, false);
        const ResultadoBusqueda r = BusquedaPacientes::proAPP_proPacienteBUSCAR("ana");
        QCOMPARE(nombres(r), (QStringList{"Ángel Ana", "Beto Ana", "zoe Ana"}));
    }

    void sinHistoriaEnGris()
    {
        ClinicaPrueba clinica;
        // A patient can be stored with an empty record number. Such a patient is still found, but
        // as a row of another type with its own icon and colour.
        QVERIFY(clinica.agregarPaciente("", "Luis Sin Historia", "77"));
        QVERIFY(clinica.agregarPaciente("H2", "Luis Con Historia", "78"));
        iniciarSesion(clinica, false);
        const ResultadoBusqueda r = BusquedaPacientes::proAPP_proPacienteBUSCAR("luis");
        QCOMPARE(r.filas.size(), 2);
        const FilaBusqueda &con = r.filas.at(0);
        const FilaBusqueda &sin = r.filas.at(1);
        QCOMPARE(con.nombre, QString("Luis Con Historia"));
        QCOMPARE(con.icono, QString("icoPacienteON"));
        QCOMPARE(con.noHistoria, QString("H2"));
        // An ordinary patient carries -1 instead of a colour value.
        QCOMPARE(con.colorTexto, -1);
        QCOMPARE(sin.tipo, FilaBusqueda::Tipo::PacienteSinHistoria);
        QCOMPARE(sin.icono, QString("icoPacienteOFF"));
        // 12632256 is 192 in each of the three colour bytes, the same grey that the panel test
        // reads back from the cell as QColor(192, 192, 192).
        QCOMPARE(sin.colorTexto, 12632256);
        QVERIFY(sin.noHistoria.isEmpty());
    }

    void falloSeRegistra()
    {
        ClinicaPrueba clinica;
        iniciarSesion(clinica, true);
        // The clinic stays valid and just the session's connection is spoiled, so the failure
        // arises when the search uses it.
        data::sesion().ZUVGLvConexionDatos = "Provider=MSDASQL.1;Data Source=No Existe";
        const ResultadoBusqueda r = BusquedaPacientes::proAPP_proPacienteBUSCAR("ana");
        QVERIFY(!r.encontrado);
        QVERIFY(r.error.hayError());
        // The user holds the create right, yet a failed search offers no creation row: not having
        // been able to look is different from not having found anyone.
        QVERIFY(r.filas.isEmpty());
        QFile log(clinica.programa() + "SE.log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The entry in SE.log names the search method, so a failure can be traced to its origin.
        QVERIFY(log.readAll().contains("proAPP_proPacienteBUSCAR"));
    }

    // The index and the plain scan give the same rows, also for short parts,
    // typed quotes and operators of the index's own query language.
    void indiceIgualQueRecorrido_data()
    {
        QTest::addColumn<QString>("texto");
        for (const char *t :
             {"maria", "maria jose", "nunez", "jo", "a", "ez mar", "o'b", "50%", "\"ana\"",
              "ana OR luis", "NEAR(ana", "ana*", "521", "52", "1.0", "gómez", "zzz"})
            QTest::newRow(t) << QString::fromUtf8(t);
    }
    void indiceIgualQueRecorrido()
    {
        QFETCH(QString, texto);
        if (ClinicaPrueba::enPostgresql())
            QSKIP("the trigram index is SQLite's; PostgreSQL searches scan Pacientes");
        // Built once and kept for all data rows, since these rows only read. A QVERIFY failure
        // leaves the function but not the clinic, which cleanupTestCase() deletes.
        if (!m_clinicaIndice) {
            m_clinicaIndice = new ClinicaPrueba;
            const QStringList nombres = {"María José Núñez",
                                         "MARIA JOSEFA PEÑA",
                                         "José María Gómez",
                                         "Ana \"Anita\" Ruiz",
                                         "Sean O'Brien",
                                         "Rebaja 50% Pérez",
                                         "Ana OR Luis",
                                         "Joaquín Ez",
                                         "Ana* Mora",
                                         "Luis Gomez",
                                         "Jo Li"};
            // The identifications run 520.0, 527.0, 5214.0, 5221.0 and so on, so the typed "521"
            // occurs in just one of them, 5214.0.
            for (int i = 0; i < nombres.size(); ++i)
                QVERIFY(m_clinicaIndice->agregarPaciente(QString("H%1").arg(i), nombres.at(i),
                                                         QString("52%1.0").arg(i * 7)));
        }
        data::Conexion c(m_clinicaIndice->cadenaDatos());
        // Runs for each data row on the same clinic, so it must also succeed when the index is
        // already there. The statement built with true relies on it.
        QVERIFY(BusquedaPacientes::prepararIndice(c));
        QVariantList valoresIndice, valoresRecorrido;
        const QString conIndice = BusquedaPacientes::sentencia(c, texto, true, valoresIndice);
        const QString recorrido = BusquedaPacientes::sentencia(c, texto, false, valoresRecorrido);
        // The scan must really avoid the index, or the comparison below would set the index
        // against itself.
        QVERIFY(!recorrido.contains("MATCH"));
        const data::ResultadoBd a = c.consultar(conIndice, valoresIndice);
        const data::ResultadoBd b = c.consultar(recorrido, valoresRecorrido);
        QVERIFY2(a.ok, qPrintable(a.error.descripcion));
        QVERIFY2(b.ok, qPrintable(b.error.descripcion));
        QStringList filasA, filasB;
        for (const QSqlRecord &f : a.filas)
            filasA << f.value("Nombre").toString();
        for (const QSqlRecord &f : b.filas)
            filasB << f.value("Nombre").toString();
        // Compared as lists, so both ways must agree on the order as well as on the patients.
        QCOMPARE(filasA, filasB);
        // Equal rows alone would not show that the index took part, so for this text the MATCH is
        // checked as well. "jose" also finds "JOSEFA", because a word may match inside a longer
        // one.
        if (texto == "maria jose") {
            QVERIFY(conIndice.contains("MATCH"));
            QCOMPARE(filasA,
                     (QStringList{"José María Gómez", "María José Núñez", "MARIA JOSEFA PEÑA"}));
        }
    }

    void indiceSigueAPacientes()
    {
        ClinicaPrueba clinica;
        QVERIFY(clinica.agregarPaciente("H1", "María José Núñez", "52123"));
        iniciarSesion(clinica, false);
        // The first search builds the index over the rows already there.
        QCOMPARE(nombres(BusquedaPacientes::proAPP_proPacienteBUSCAR("nunez")),
                 QStringList{"María José Núñez"});
        // Added after the index exists, so finding this patient shows that new rows reach it
        // without being built again by the test.
        QVERIFY(clinica.agregarPaciente("H2", "Óscar Núñez", "77777"));
        QCOMPARE(nombres(BusquedaPacientes::proAPP_proPacienteBUSCAR("nunez")),
                 (QStringList{"María José Núñez", "Óscar Núñez"}));
        const QString cadena = clinica.cadenaDatos();
        QVERIFY(data::Bd::ejecutarUno(cadena,
                                      "UPDATE Pacientes SET Nombre = ?, NoIdentificacion = ? "
                                      "WHERE NoHistoria = ?",
                                      {"Óscar Ibáñez", "88888", "H2"})
                    .ok);
        // The old name has to leave the index along with the arrival of the new one, or Óscar
        // would still be found under "nunez".
        QCOMPARE(nombres(BusquedaPacientes::proAPP_proPacienteBUSCAR("nunez")),
                 QStringList{"María José Núñez"});
        QCOMPARE(nombres(BusquedaPacientes::proAPP_proPacienteBUSCAR("ibanez")),
                 QStringList{"Óscar Ibáñez"});
        QCOMPARE(nombres(BusquedaPacientes::proAPP_proPacienteBUSCAR("888")),
                 QStringList{"Óscar Ibáñez"});
        // The same holds for the identification: 77777 was replaced by 88888.
        QVERIFY(nombres(BusquedaPacientes::proAPP_proPacienteBUSCAR("777")).isEmpty());
        QVERIFY(
            data::Bd::ejecutarUno(cadena, "DELETE FROM Pacientes WHERE NoHistoria = ?", {"H1"}).ok);
        QVERIFY(nombres(BusquedaPacientes::proAPP_proPacienteBUSCAR("nunez")).isEmpty());
        QVERIFY(nombres(BusquedaPacientes::proAPP_proPacienteBUSCAR("52123")).isEmpty());
        if (ClinicaPrueba::enPostgresql())
            return; // PostgreSQL searches scan Pacientes: there is no index to follow
        const data::ResultadoBd cuenta =
            data::Bd::consultar(cadena, "SELECT COUNT(*) AS n FROM PacientesBusqueda");
        // Only H2 is left in Pacientes. Counting the index's own table shows that neither the
        // update nor the delete left an entry behind, which a search alone might not reveal.
        QCOMPARE(cuenta.valor(0, "n").toInt(), 1);
    }

    void panelMuestraFilasYEstado()
    {
        ClinicaPrueba clinica;
        QVERIFY(clinica.agregarPaciente("H1", "María José Núñez", "52123"));
        QVERIFY(clinica.agregarPaciente("", "María Sin Número", "52124"));
        iniciarSesion(clinica, true);

        PanelBusquedaPacientes panel;
        // Shown for real, because the clicks further down aim at the positions where the rows are
        // laid out.
        panel.show();
        QCOMPARE(panel.objectName(), QString("BarraMenuBuscar"));
        auto *texto = panel.findChild<QLineEdit *>("BarraMenuBuscar_TXT");
        auto *lista = panel.findChild<QTableWidget *>("BarraMenuBuscar_LST");
        auto *estado = panel.findChild<QLabel *>("BarraMenuBuscar_LSTestado");
        QVERIFY(texto && lista && estado);
        QVERIFY(panel.findChild<QWidget *>("BarraMenuBuscar_BTNini"));
        QVERIFY(panel.findChild<QWidget *>("BarraMenuBuscar_LSTfrm"));
        QCOMPARE(estado->text(), QString("SIN INFORMACIÓN"));
        QVERIFY(lista->isColumnHidden(1));

        // The initial status text is put away as well, so the panel starts with the text box
        // alone.
        panel.reiniciar();
        QVERIFY(estado->isHidden());
        QVERIFY(lista->isHidden());

        // Blank text: nothing happens.
        texto->setText("   ");
        QTest::keyClick(texto, Qt::Key_Return);
        QVERIFY(estado->isHidden());

        texto->setText("maria");
        QTest::keyClick(texto, Qt::Key_Return);
        QVERIFY(estado->isHidden());
        QVERIFY(!lista->isHidden());
        // Two patients and the creation row, which comes last and has no item in the hidden second
        // column.
        QCOMPARE(lista->rowCount(), 3);
        QCOMPARE(lista->item(2, 0)->text(), QString("Crear como nuevo paciente..."));
        QVERIFY(!lista->item(2, 1));
        // Row 1 is the patient without a record number; "María José" sorts before "María Sin".
        QCOMPARE(lista->item(1, 0)->foreground().color(), QColor(192, 192, 192));

        // The spies must exist before the clicks, since they record only what is emitted after
        // they are connected.
        QSignalSpy abrir(&panel, &PanelBusquedaPacientes::pacienteElegido);
        QSignalSpy crear(&panel, &PanelBusquedaPacientes::crearPacienteElegido);
        // visualItemRect() gives coordinates within the viewport, so the click is sent to the
        // viewport and not to the table around it.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualItemRect(lista->item(0, 0)).center());
        QCOMPARE(abrir.size(), 1);
        QCOMPARE(abrir.at(0).at(0).toString(), QString("H1"));
        QCOMPARE(abrir.at(0).at(1).toString(), QString("María José Núñez"));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualItemRect(lista->item(1, 0)).center());
        QCOMPARE(abrir.size(), 2);
        // A patient without a record number is announced by the same signal with an empty first
        // argument, so whoever receives it has to expect that.
        QCOMPARE(abrir.at(1).at(0).toString(), QString());
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualItemRect(lista->item(2, 0)).center());
        QCOMPARE(crear.size(), 1);
        // The creation row has a signal of its own and must not also be announced as a chosen
        // patient, so this count stays at 2.
        QCOMPARE(abrir.size(), 2);

        // No match: the status says so, the grid stays hidden even with the
        // create right, and the text is selected to be typed over.
        texto->setText("zzz");
        QTest::keyClick(texto, Qt::Key_Return);
        QCOMPARE(estado->text(), QString("NO ENCONTRADO"));
        QVERIFY(!estado->isHidden());
        QVERIFY(lista->isHidden());
        QCOMPARE(texto->selectedText(), QString("zzz"));

        QSignalSpy inicio(&panel, &PanelBusquedaPacientes::inicioPulsado);
        // The start button only emits a signal; what happens next is up to whoever is connected.
        QTest::mouseClick(panel.botonInicio(), Qt::LeftButton);
        QCOMPARE(inicio.size(), 1);
    }
};

QTEST_MAIN(TstBusqueda)
#include "tst_busqueda.moc"
