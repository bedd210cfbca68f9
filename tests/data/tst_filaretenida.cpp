#include "data/Bd.h"
#include "data/Errores.h"
#include "data/FilaRetenida.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/OtraEstacion.h"

#include <QSqlRecord>
#include <QTest>

#include <memory>

using data::FilaRetenida;

// A row held as it was read, written while another workstation changes the
// store on a connection of its own: the write reaches that row or nothing.
// The attachments' table keeps no unique key, so a statement that matched
// more than the held row would show here.
class TstFilaRetenida : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;

    QString cadena() const { return m_clinica->cadenaDatos(); }
    OtraEstacion otra() const { return OtraEstacion(cadena()); }

    // The attachments' rows as "NoHistoria|Archivo|Nombre", in file order.
    QStringList filas() const
    {
        const data::ResultadoBd r = data::Bd::consultar(
            cadena(), "SELECT NoHistoria, Archivo, Nombre FROM DocumentosAdjuntos "
                      "ORDER BY Archivo, Nombre");
        QStringList t;
        for (const QSqlRecord &f : r.filas)
            t << f.value(0).toString() + '|' + f.value(1).toString() + '|' + f.value(2).toString();
        return t;
    }

    bool agregar(const QVariant &historia, const QString &archivo, const QVariant &nombre)
    {
        return m_clinica->ejecutar(
            "INSERT INTO DocumentosAdjuntos (NoHistoria, Archivo, Nombre) VALUES (?, ?, ?)",
            {historia, archivo, nombre});
    }

    static FilaRetenida leida(const QVariant &historia, const QString &archivo,
                              const QVariant &nombre)
    {
        return FilaRetenida("DocumentosAdjuntos")
            .con("NoHistoria", historia)
            .con("Archivo", archivo)
            .con("Nombre", nombre);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
    }

    void init() { QVERIFY(m_clinica->ejecutar("DELETE FROM DocumentosAdjuntos")); }

    // What the other workstation did to the row held as (H1, a.pdf,
    // "Informe"), and whether a save over it and its deletion still reach it.
    void escritura_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QVariantList>("valores");
        QTest::addColumn<bool>("alcanza");
        QTest::addColumn<QStringList>("quedan");
        QTest::newRow("intacta") << QString() << QVariantList() << true << QStringList();
        QTest::newRow("eliminada") << "DELETE FROM DocumentosAdjuntos WHERE Archivo = ?"
                                   << QVariantList{"a.pdf"} << false << QStringList();
        QTest::newRow("renombrada")
            << "UPDATE DocumentosAdjuntos SET Nombre = ? WHERE Archivo = ?"
            << QVariantList{"Otro", "a.pdf"} << false << QStringList{"H1|a.pdf|Otro"};
        QTest::newRow("su clave dada a otra")
            << "UPDATE DocumentosAdjuntos SET NoHistoria = ?, Nombre = ? WHERE Archivo = ?"
            << QVariantList{"H2", "Rx", "a.pdf"} << false << QStringList{"H2|a.pdf|Rx"};
        QTest::newRow("otro dueño, mismo nombre")
            << "UPDATE DocumentosAdjuntos SET NoHistoria = ? WHERE Archivo = ?"
            << QVariantList{"H9", "a.pdf"} << false << QStringList{"H9|a.pdf|Informe"};
        // Only the values that tell the row apart count; the rest is ordinary.
        QTest::newRow("otra columna cambiada")
            << "UPDATE DocumentosAdjuntos SET RegistroUsuario = ? WHERE Archivo = ?"
            << QVariantList{"Beto", "a.pdf"} << true << QStringList();
    }

    void escritura()
    {
        QFETCH(QString, cambio);
        QFETCH(QVariantList, valores);
        QFETCH(bool, alcanza);
        QFETCH(QStringList, quedan);
        for (const bool eliminar : {false, true}) {
            init();
            QVERIFY(agregar("H1", "a.pdf", "Informe"));
            QVERIFY(agregar("H1", "b.pdf", "Informe b"));
            const FilaRetenida fila = leida("H1", "a.pdf", "Informe");
            if (!cambio.isEmpty())
                QVERIFY(otra().cambiar(cambio, valores));
            const data::ResultadoBd r = eliminar
                                            ? fila.eliminar(cadena())
                                            : fila.actualizar(cadena(), "Nombre = ?", {"Nuevo"});
            QCOMPARE(r.ok, alcanza);
            if (!alcanza) {
                QCOMPARE(r.error.numero, data::Errores::kSinRegistroActual);
                // Neither the changed row nor its neighbour was touched.
                QCOMPARE(filas(), quedan + QStringList{"H1|b.pdf|Informe b"});
            } else {
                QCOMPARE(r.filasAfectadas, 1);
                const QStringList esperadas =
                    eliminar ? QStringList{"H1|b.pdf|Informe b"}
                             : QStringList{"H1|a.pdf|Nuevo", "H1|b.pdf|Informe b"};
                QCOMPARE(filas(), esperadas);
            }
        }
    }

    // A value shown empty is the same whether the store keeps NULL or an
    // empty text, both ways; a value read is never matched by NULL.
    void vacioYNulo_data()
    {
        QTest::addColumn<QVariant>("guardado");
        QTest::addColumn<QVariant>("leido");
        QTest::addColumn<bool>("alcanza");
        const QVariant nulo(QMetaType(QMetaType::QString));
        QTest::newRow("NULL leído como vacío") << nulo << QVariant(QString("")) << true;
        QTest::newRow("vacío leído como vacío")
            << QVariant(QString("")) << QVariant(QString("")) << true;
        QTest::newRow("NULL leído como NULL") << nulo << nulo << true;
        QTest::newRow("vacío leído como NULL") << QVariant(QString("")) << nulo << true;
        QTest::newRow("NULL no es un nombre") << nulo << QVariant(QString("Informe")) << false;
        QTest::newRow("un nombre no es vacío")
            << QVariant(QString("Informe")) << QVariant(QString("")) << false;
    }

    void vacioYNulo()
    {
        QFETCH(QVariant, guardado);
        QFETCH(QVariant, leido);
        QFETCH(bool, alcanza);
        QVERIFY(agregar("H1", "a.pdf", guardado));
        const FilaRetenida fila = leida("H1", "a.pdf", leido);
        data::Conexion c(cadena());
        const data::ResultadoBd visto = fila.leer(c, "NoHistoria, Archivo, Nombre");
        QVERIFY(visto.ok);
        QCOMPARE(!visto.vacio(), alcanza);
        // The row read by any road is judged by the same rule.
        const data::ResultadoBd todas =
            c.consultar("SELECT NoHistoria, Archivo, Nombre FROM DocumentosAdjuntos");
        QCOMPARE(todas.filas.size(), 1);
        QCOMPARE(fila.es(todas.filas.first()), alcanza);
        QCOMPARE(fila.actualizar(c, "RegistroUsuario = ?", {"Ana"}).ok, alcanza);
    }

    // Two rows that both meet what was read (a store without a unique key
    // for them): the held one cannot be told, so neither changes, in a
    // transaction of the caller's or of the write's own.
    void dosFilasIguales()
    {
        QVERIFY(agregar("H1", "a.pdf", "Informe"));
        QVERIFY(agregar("H1", "a.pdf", "Informe"));
        const FilaRetenida fila = leida("H1", "a.pdf", "Informe");
        data::ResultadoBd r = fila.actualizar(cadena(), "Nombre = ?", {"Nuevo"});
        QVERIFY(!r.ok);
        QCOMPARE(r.error.numero, data::Errores::kSinRegistroActual);
        QCOMPARE(filas(), QStringList({"H1|a.pdf|Informe", "H1|a.pdf|Informe"}));
        data::ErrorBd error;
        QVERIFY(!data::Bd::transaccion(
            cadena(), [&](data::Conexion &c) { return fila.eliminar(c).ok; }, &error));
        QCOMPARE(filas(), QStringList({"H1|a.pdf|Informe", "H1|a.pdf|Informe"}));
    }

    // Inside a writing transaction the held row is checked and taken: on a
    // server another workstation's change waits for it instead of slipping
    // in between the check and the write.
    void comprobarRetiene()
    {
        QVERIFY(agregar("H1", "a.pdf", "Informe"));
        const FilaRetenida fila = leida("H1", "a.pdf", "Informe");
        data::Conexion c(cadena());
        QVERIFY(c.iniciarTransaccion());
        QVERIFY(fila.comprobar(c).ok);
        QVERIFY(!leida("H1", "a.pdf", "Otro").comprobar(c).ok);
        if (ClinicaPrueba::enPostgresql()) {
            data::Conexion otraC(cadena(), data::Conexion::Uso::Propia);
            QVERIFY(otraC.ejecutar("SET lock_timeout = '200ms'").ok);
            const data::ResultadoBd suyo = otraC.ejecutar(
                "UPDATE DocumentosAdjuntos SET Nombre = 'Otro' WHERE Archivo = 'a.pdf'");
            QVERIFY(!suyo.ok);
        }
        QVERIFY(fila.actualizar(c, "Nombre = ?", {"Nuevo"}).ok);
        QVERIFY(c.confirmar());
        QCOMPARE(filas(), QStringList{"H1|a.pdf|Nuevo"});
        const data::ResultadoBd ausente = fila.comprobar(c);
        QVERIFY(!ausente.ok);
        QCOMPARE(ausente.error.numero, data::Errores::kSinRegistroActual);
    }
};

QTEST_MAIN(TstFilaRetenida)
#include "tst_filaretenida.moc"
