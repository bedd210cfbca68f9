#include "app/Programa.h"
#include "data/Bd.h"
#include "data/Conexiones.h"
#include "data/TextoArchivo.h"
#include "fixtures/ClinicaPrueba.h"
#include "mainwindow/SolicitudesUdp.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTest>

using namespace data;

// A session works on one store: the program reads Conexiones.ini once, at
// its start, and whatever the file becomes while it runs (another store,
// another server, unreadable, gone) its reads and writes stay on the store it
// started on, and its settings as they were, until the next start.
class TstUnAlmacen : public QObject
{
    Q_OBJECT

    // The file's lines with every line of key `clave` of `seccion` given
    // `valor`, written by hand as a person edits it.
    static bool cambiar(const QString &seccion, const QString &clave, const QString &valor)
    {
        QStringList lineas;
        if (!Texto::leerLineas(Conexiones::rutaIni(), lineas))
            return false;
        bool dentro = false;
        bool puesta = false;
        for (QString &l : lineas) {
            if (l.startsWith('['))
                dentro = l == '[' + seccion + ']';
            else if (dentro && l.section('=', 0, 0).trimmed() == clave) {
                l = clave + '=' + valor;
                puesta = true;
            }
        }
        if (!puesta)
            lineas.insert(lineas.indexOf('[' + seccion + ']') + 1, clave + '=' + valor);
        return Texto::escribirLineas(Conexiones::rutaIni(), lineas, Texto::Respaldo::Utf8, true).ok;
    }

    // The copy of the clinic's store, opened on its own.
    static FuenteDatos copia(const ClinicaPrueba &clinica, const FuenteDatos &principal)
    {
        FuenteDatos f = principal;
        if (ClinicaPrueba::enPostgresql())
            f.baseDatos = clinica.nombreAlmacen() + "_copia";
        else
            f.archivo = clinica.programa() + Conexiones::kArchivoDatos + ".original";
        return f;
    }

    static int ocupaciones(Conexion &c, const QString &nombre)
    {
        const ResultadoBd r =
            c.consultar("SELECT COUNT(*) FROM Ocupaciones WHERE Nombre = ?", {nombre});
        return r.ok && !r.vacio() ? r.filas.first().value(0).toInt() : -1;
    }

private Q_SLOTS:
    void archivoCambiadoEnLaSesion_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::newRow("otra base de datos") << "otra";
        QTest::newRow("otro servidor") << "servidor";
        QTest::newRow("otro puerto") << "puerto";
        QTest::newRow("ilegible") << "ilegible";
        QTest::newRow("borrado") << "borrado";
        QTest::newRow("sin la sección del almacén") << "sinSeccion";
        QTest::newRow("solo un ajuste") << "ajuste";
    }

    void archivoCambiadoEnLaSesion()
    {
        QFETCH(QString, cambio);
        ClinicaPrueba clinica;
        QVERIFY(clinica.valida());
        // The copy holds every row the store holds now: the same patients,
        // the same numbers, as another clinic's store may.
        QVERIFY(clinica.guardarCopia());
        QVERIFY(cambiar("General", "ClaveDatagrama", "PRIMERA"));
        QVERIFY(app::comprobarOrigenes());
        // What the sign-in keeps of the start.
        const QString cadena = Conexiones::cadenaDatos();
        const QString referencia = Conexiones::cadenaReferencia();
        FuenteDatos principal;
        QVERIFY(Conexiones::resolver(cadena, principal));
        QVERIFY(Bd::ejecutar(cadena, "INSERT INTO Ocupaciones (Nombre) VALUES (?)", {"Antes"}).ok);

        const QString ini = Conexiones::rutaIni();
        if (cambio == "otra") {
            QVERIFY(ClinicaPrueba::enPostgresql() ? cambiar(Conexiones::kFuenteDatos, "BaseDatos",
                                                            copia(clinica, principal).baseDatos)
                                                  : cambiar(Conexiones::kFuenteDatos, "Archivo",
                                                            copia(clinica, principal).archivo));
            QVERIFY(cambiar("General", "ClaveDatagrama", "SEGUNDA"));
        } else if (cambio == "servidor") {
            QVERIFY(cambiar(Conexiones::kFuenteDatos, "Driver", "QPSQL"));
            QVERIFY(cambiar(Conexiones::kFuenteDatos, "Servidor", "192.0.2.10"));
            QVERIFY(cambiar(Conexiones::kFuenteDatos, "BaseDatos", "otra"));
        } else if (cambio == "puerto") {
            // A port nobody listens on (the cluster has no TCP port).
            QVERIFY(cambiar(Conexiones::kFuenteDatos, "Driver", "QPSQL"));
            QVERIFY(cambiar(Conexiones::kFuenteDatos, "BaseDatos", "otra"));
            QVERIFY(cambiar(Conexiones::kFuenteDatos, "Puerto", "5533"));
        } else if (cambio == "ilegible") {
            QVERIFY(QFile::remove(ini));
            QVERIFY(QDir().mkdir(ini));
        } else if (cambio == "borrado") {
            QVERIFY(QFile::remove(ini));
        } else if (cambio == "sinSeccion") {
            QVERIFY(Texto::escribirLineas(ini, {"[General]", "ClaveDatagrama=SEGUNDA"},
                                          Texto::Respaldo::Utf8, true)
                        .ok);
        } else {
            QVERIFY(cambiar("General", "ClaveDatagrama", "SEGUNDA"));
        }

        // Every road of the session still goes to the store it started on.
        QCOMPARE(Conexiones::cadenaDatos(), cadena);
        QCOMPARE(Conexiones::cadenaReferencia(), referencia);
        const ResultadoBd escrito =
            Bd::ejecutar(cadena, "INSERT INTO Ocupaciones (Nombre) VALUES (?)", {"Durante"});
        QVERIFY2(escrito.ok, qPrintable(escrito.error.descripcion));
        {
            Conexion c(cadena);
            QVERIFY2(c.abierta(), qPrintable(c.error().descripcion));
            QCOMPARE(ocupaciones(c, "Antes"), 1);
            QCOMPARE(ocupaciones(c, "Durante"), 1);
        }
        const ResultadoBd lista =
            Bd::consultarSoloLectura(cadena, "SELECT Nombre FROM Ocupaciones ORDER BY Nombre");
        QVERIFY2(lista.ok, qPrintable(lista.error.descripcion));
        QStringList nombres;
        for (const QSqlRecord &f : lista.filas)
            nombres << f.value(0).toString();
        QVERIFY2(nombres.contains("Antes") && nombres.contains("Durante"),
                 qPrintable(nombres.join(';')));
        const ResultadoBd cie = Bd::consultar(referencia, "SELECT COUNT(*) FROM CIE10");
        QVERIFY2(cie.ok, qPrintable(cie.error.descripcion));
        QCOMPARE(mainwindow::SolicitudesUdp::clave(), QString("PRIMERA"));
        // The copy got nothing.
        {
            Bd::cerrarConexiones();
            Conexion otra(copia(clinica, principal), false);
            QVERIFY2(otra.abierta(), qPrintable(otra.error().descripcion));
            QCOMPARE(ocupaciones(otra, "Durante"), 0);
        }
        if (cambio != "otra")
            return;
        // The next start takes the file as it is then.
        QVERIFY(app::comprobarOrigenes());
        QVERIFY(
            Bd::ejecutar(cadena, "INSERT INTO Ocupaciones (Nombre) VALUES (?)", {"Despues"}).ok);
        Bd::cerrarConexiones();
        Conexion otra(copia(clinica, principal), false);
        QCOMPARE(ocupaciones(otra, "Despues"), 1);
        QCOMPARE(mainwindow::SolicitudesUdp::clave(), QString("SEGUNDA"));
    }
};

QTEST_GUILESS_MAIN(TstUnAlmacen)
#include "tst_unalmacen.moc"
