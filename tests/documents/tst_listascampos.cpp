/*
 * Checks the text rules behind list fields, with no widgets involved. A configuration is cut at
 * its semicolons into a query and a store selector, and the rows a store returns are joined into
 * one text that itemsLista cuts into items again.
 */
#include "documents/ListasCampos.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QTest>

using namespace documents;

namespace
{

// One row with a single text column. An invalid QVariant gives a null value, which must still take
// its place as an empty item.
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
        // The part after the selector must not affect the choice of store.
        const ConfiguracionLista c = leerConfiguracionLista("SELECT 1;" + selector + ";otro");
        QCOMPARE(c.consulta, QString("SELECT 1"));
        QVERIFY(c.tieneSelector);
        QCOMPARE(c.principal, principal);
    }

    void sinSelector()
    {
        const ConfiguracionLista c = leerConfiguracionLista("SELECT `a` FROM T");
        QCOMPARE(c.consulta, QString("SELECT `a` FROM T")); // untouched
        // No semicolon means no selector at all, which differs from an empty one: there
        // tieneSelector is true.
        QVERIFY(!c.tieneSelector);
        QVERIFY(!c.principal);
    }

    void textoDeFilas()
    {
        QCOMPARE(textoListaFilas({}), QString());
        // A semicolon goes before each row, so the text opens with one and splits into an empty
        // first item. The null row leaves two in a row.
        QCOMPARE(textoListaFilas({fila("A"), fila(QVariant()), fila("B")}), QString(";A;;B"));
    }

    void items_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("fija") << "a;b;;c" << QStringList{"a", "b", "", "c"};
        QTest::newRow("de almacén") << ";A;B" << QStringList{"", "A", "B"};
        // Empty text gives no items, whereas a plain split would give one empty item.
        QTest::newRow("vacía") << "" << QStringList();
        QTest::newRow("error") << kErrorLista << QStringList{kErrorLista};
    }

    void items()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, items);
        QCOMPARE(itemsLista(texto), items);
    }
};

QTEST_GUILESS_MAIN(TstListasCampos)
#include "tst_listascampos.moc"
