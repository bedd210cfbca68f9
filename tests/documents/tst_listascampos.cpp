#include "documents/ListasCampos.h"
#include "documents/OrdenCalculo.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QTest>

using namespace documents;

Q_DECLARE_METATYPE(QList<int>)

namespace
{

QSqlRecord fila(const QVariant &valor)
{
    QSqlRecord r;
    QSqlField f("Nombre", QMetaType(QMetaType::QString));
    f.setValue(valor);
    r.append(f);
    return r;
}

} // namespace

class TstListasCampos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void selector_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<bool>("principal");
        QTest::newRow("con blancos") << " ZUV Datos " << true;
        QTest::newRow("mayúsculas") << "ZUV DATOS" << true;
        QTest::newRow("minúsculas") << "zuv datos" << true;
        QTest::newRow("referencia") << "ZUV REFERENCIA" << false;
        QTest::newRow("vacío") << "" << false;
        QTest::newRow("muestra") << "ZUV DATOS/ZUV REFERENCIA" << false;
    }

    void selector()
    {
        QFETCH(QString, selector);
        QFETCH(bool, principal);
        QCOMPARE(almacenPrincipal(selector), principal);
        const ConfiguracionLista c = leerConfiguracionLista("SELECT 1;" + selector + ";otro");
        QCOMPARE(c.consulta, QString("SELECT 1"));
        QVERIFY(c.tieneSelector);
        QCOMPARE(c.principal, principal);
    }

    void sinSelector()
    {
        const ConfiguracionLista c = leerConfiguracionLista("SELECT `a` FROM T");
        QCOMPARE(c.consulta, QString("SELECT `a` FROM T")); // untouched
        QVERIFY(!c.tieneSelector);
        QVERIFY(!c.principal);
    }

    void textoDeFilas()
    {
        QCOMPARE(textoListaFilas({}), QString());
        QCOMPARE(textoListaFilas({fila("A"), fila(QVariant()), fila("B")}), QString(";A;;B"));
    }

    void items_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("fija") << "a;b;;c" << QStringList{"a", "b", "", "c"};
        QTest::newRow("de almacén") << ";A;B" << QStringList{"", "A", "B"};
        QTest::newRow("vacía") << "" << QStringList();
        QTest::newRow("error") << kErrorLista << QStringList{kErrorLista};
    }

    void items()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, items);
        QCOMPARE(itemsLista(texto), items);
    }

    void orden_data()
    {
        QTest::addColumn<QList<int>>("objetivos");
        QTest::addColumn<QList<int>>("orden");
        QTest::addColumn<QList<int>>("ciclo");
        // 2 reads 5, 5 reads 7; 3 reads nothing; 8 and 9 read each other; 10
        // reads itself; 11 reads 8.
        QTest::newRow("cadena antes") << QList<int>{2} << QList<int>{7, 5, 2} << QList<int>();
        QTest::newRow("independientes en orden")
            << QList<int>{7, 3} << QList<int>{3, 7} << QList<int>();
        QTest::newRow("lo leído primero")
            << QList<int>{7, 3, 5} << QList<int>{3, 7, 5} << QList<int>();
        QTest::newRow("todos sin ciclo")
            << QList<int>{2, 3, 5, 7} << QList<int>{7, 5, 2, 3} << QList<int>();
        QTest::newRow("ciclo") << QList<int>{9} << QList<int>() << QList<int>{8, 9};
        QTest::newRow("a sí mismo") << QList<int>{10} << QList<int>() << QList<int>{10};
        QTest::newRow("lee un ciclo") << QList<int>{11, 3} << QList<int>{3, 11} << QList<int>{8, 9};
    }

    void orden()
    {
        QFETCH(QList<int>, objetivos);
        QFETCH(QList<int>, orden);
        QFETCH(QList<int>, ciclo);
        const QMap<int, QList<int>> lee{{2, {5}}, {5, {7}}, {3, {}},    {7, {}},
                                        {8, {9}}, {9, {8}}, {10, {10}}, {11, {8}}};
        const OrdenCalculo r = ordenCalculo(lee, objetivos);
        QCOMPARE(r.orden, orden);
        QCOMPARE(r.ciclo, ciclo);
    }
};

QTEST_GUILESS_MAIN(TstListasCampos)
#include "tst_listascampos.moc"
