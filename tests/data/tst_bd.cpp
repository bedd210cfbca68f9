#include "data/Bd.h"
#include "data/Conexiones.h"
#include "fixtures/ClinicaPrueba.h"

#include <QFile>
#include <QtTest>

using namespace data;

class TstBd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valoresSiempreLigados()
    {
        ClinicaPrueba clinica;
        QVERIFY(clinica.valida());
        const QString nombre = "O'Brien; DROP TABLE Pacientes";
        QVERIFY(clinica.agregarPaciente("H1", nombre, "123"));
        const ResultadoBd r = Bd::consultar(clinica.cadenaDatos(),
                                            "SELECT Nombre FROM Pacientes WHERE Nombre = ?", {nombre});
        QVERIFY(r.ok);
        QCOMPARE(r.filas.size(), 1);
        QCOMPARE(r.valor(0, "Nombre").toString(), nombre);
        QVERIFY(Bd::consultar(clinica.cadenaDatos(), "SELECT COUNT(*) FROM Pacientes").ok);
    }

    void plegadoEncuentraSinTildes_data()
    {
        QTest::addColumn<QString>("buscado");
        QTest::addColumn<int>("esperados");
        QTest::newRow("sin tildes") << "maria jose nunez" << 1;
        QTest::newRow("mayusculas y desorden") << "NUNEZ maria" << 1;
        QTest::newRow("comodin escrito") << "mar%a" << 0;
        QTest::newRow("guion bajo escrito") << "mar_a" << 0;
        QTest::newRow("otra persona") << "maria perez" << 0;
    }
    void plegadoEncuentraSinTildes()
    {
        QFETCH(QString, buscado);
        QFETCH(int, esperados);
        ClinicaPrueba clinica;
        QVERIFY(clinica.agregarPaciente("H1", "María José Núñez", "1"));
        QVERIFY(clinica.agregarPaciente("H2", "Mario Pérez", "2"));
        Conexion c(clinica.cadenaDatos());
        QVERIFY(c.abierta());
        QVariantList valores;
        const QString cond = Sql::condicionPalabras(c, "Nombre", buscado, valores);
        const ResultadoBd r = c.consultar("SELECT Nombre FROM Pacientes WHERE " + cond, valores);
        QVERIFY2(r.ok, qPrintable(r.error.descripcion));
        QCOMPARE(r.filas.size(), esperados);
    }

    void escrituraEnRespaldoFalla()
    {
        ClinicaPrueba clinica;
        const QString copia = clinica.programa() + "copia.zuvdb";
        QVERIFY(QFile::copy(clinica.programa() + Conexiones::kArchivoDatos, copia));
        const QString cadena = Conexiones::cadenaRespaldo(copia);
        QVERIFY(Conexiones::esRespaldo(cadena));
        QCOMPARE(Conexiones::parametro(cadena, "Data Source"), copia);
        const ResultadoBd leer = Bd::consultar(cadena, "SELECT Nombre FROM Usuarios");
        QVERIFY(leer.ok);
        QCOMPARE(leer.filas.size(), 1);
        const ResultadoBd escribir =
            Bd::ejecutar(cadena, "INSERT INTO Ocupaciones (Nombre) VALUES (?)", {"Médico"});
        QVERIFY(!escribir.ok);
        QVERIFY(!escribir.error.descripcion.isEmpty());
    }

    void transaccionFallidaNoDejaFilas()
    {
        ClinicaPrueba clinica;
        ErrorBd error;
        const bool ok = Bd::transaccion(
            clinica.cadenaDatos(),
            [](Conexion &c) {
                if (!c.ejecutar("INSERT INTO Ocupaciones (Nombre) VALUES (?)", {"A"}).ok)
                    return false;
                // duplicate name breaks the unique index half-way
                return c.ejecutar("INSERT INTO Ocupaciones (Nombre) VALUES (?)", {"A"}).ok;
            },
            &error);
        QVERIFY(!ok);
        const ResultadoBd r = Bd::consultar(clinica.cadenaDatos(), "SELECT * FROM Ocupaciones");
        QVERIFY(r.ok);
        QCOMPARE(r.filas.size(), 0);
    }

    void actualizarSinFilaEsFalla()
    {
        ClinicaPrueba clinica;
        const ResultadoBd r = Bd::ejecutarUno(
            clinica.cadenaDatos(), "UPDATE Pacientes SET Notas = ? WHERE Nombre = ?", {"x", "Nadie"});
        QVERIFY(!r.ok);
        QVERIFY(!r.error.descripcion.isEmpty());
    }

    void identificadores_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("valido");
        QTest::newRow("simple") << "HistoriaClinica" << true;
        QTest::newRow("con digitos") << "Evol_2" << true;
        QTest::newRow("comilla") << "a\"; DROP TABLE x" << false;
        QTest::newRow("espacio") << "Historia Clinica" << false;
        QTest::newRow("empieza con numero") << "1abc" << false;
        QTest::newRow("vacio") << "" << false;
    }
    void identificadores()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, valido);
        ClinicaPrueba clinica;
        Conexion c(clinica.cadenaDatos());
        QCOMPARE(c.identificador(nombre).isEmpty(), !valido);
    }

    void consultaDeUsuario_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("aceptada");
        QTest::addColumn<QString>("sentencia");
        QTest::newRow("marca en literal")
            << "SELECT Nombre FROM Ocupaciones WHERE Nombre LIKE `%<Valor a Buscar>%`" << true
            << "SELECT Nombre FROM Ocupaciones WHERE Nombre LIKE ('%' || ? || '%')";
        QTest::newRow("marca suelta") << "SELECT * FROM t WHERE a = <Valor a Buscar>" << true
                                      << "SELECT * FROM t WHERE a = ?";
        QTest::newRow("dos sentencias") << "SELECT 1; DELETE FROM Usuarios" << false << "";
        QTest::newRow("no es select") << "DELETE FROM Usuarios" << false << "";
        QTest::newRow("punto y coma en literal") << "SELECT 'a;b'" << true << "SELECT 'a;b'";
    }
    void consultaDeUsuario()
    {
        QFETCH(QString, sql);
        QFETCH(bool, aceptada);
        QFETCH(QString, sentencia);
        QString s, error;
        QVariantList valores;
        QCOMPARE(Bd::prepararConsultaUsuario(sql, "med", true, s, valores, &error), aceptada);
        if (aceptada)
            QCOMPARE(s, sentencia);
    }

    void consultaDeUsuarioNoEscribe()
    {
        ClinicaPrueba clinica;
        QVERIFY(Bd::ejecutar(clinica.cadenaDatos(), "INSERT INTO Ocupaciones (Nombre) VALUES (?)",
                             {"Médica"})
                    .ok);
        ResultadoBd r = Bd::consultarSoloLectura(
            clinica.cadenaDatos(),
            "SELECT Nombre FROM Ocupaciones WHERE Nombre LIKE '%<Valor a Buscar>%'", "dic");
        QVERIFY2(r.ok, qPrintable(r.error.descripcion));
        QCOMPARE(r.filas.size(), 1);
        r = Bd::consultarSoloLectura(clinica.cadenaDatos(),
                                     "WITH x AS (DELETE FROM Ocupaciones RETURNING *) SELECT * FROM x");
        QVERIFY(!r.ok);
        QCOMPARE(Bd::consultar(clinica.cadenaDatos(), "SELECT * FROM Ocupaciones").filas.size(), 1);
    }

    void origenDesconocidoFallaSinCrearNada()
    {
        ClinicaPrueba clinica;
        ErrorBd error;
        QVERIFY(!Bd::probar("Provider=MSDASQL.1;Password=X;Data Source=Otro origen", &error));
        QVERIFY(error.descripcion.contains("Otro origen"));
        const QString faltante = clinica.programa() + "no-existe.zuvdb";
        QVERIFY(!Bd::probar(Conexiones::cadenaRespaldo(faltante), &error));
        QVERIFY(!QFile::exists(faltante));
    }
};

QTEST_GUILESS_MAIN(TstBd)
#include "tst_bd.moc"
