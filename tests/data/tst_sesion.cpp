/*
 * Checks how a text of five rights parted by semicolons becomes five flags, and how flags are
 * written back. The strict reader reports whether the text was legible; the tolerant one gives no
 * verdict.
 */
#include "data/Sesion.h"

#include <QTest>

using namespace data;

class TstSesion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void permisos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("legible");
        QTest::addColumn<QString>("concedidos"); // one char per right
        QTest::newRow("unos y ceros") << "1;1;0;0;1" << true << "11001";
        // -1 and 2 grant as TRUE does; only FALSE and 0 refuse here.
        QTest::newRow("mezcla") << "TRUE;FALSE;-1;0;2" << true << "10101";
        QTest::newRow("minusculas") << "true;false;false;false;true" << true << "10001";
        QTest::newRow("muy corto") << "1;1;1" << false << "00000";
        QTest::newRow("vacio") << "" << false << "00000";
        // With no expected flags the loop checks none, so this row fixes the verdict alone.
        QTest::newRow("elemento raro") << "1;si;1;1;1" << false << "";
    }
    void permisos()
    {
        QFETCH(QString, texto);
        QFETCH(bool, legible);
        QFETCH(QString, concedidos);
        bool flags[5];
        QCOMPARE(Permisos::leer(texto, flags), legible);
        for (int i = 0; i < concedidos.size(); ++i)
            QCOMPARE(flags[i], concedidos.at(i) == '1');
    }

    void tolerantePorDefectoNoConcede()
    {
        // Left unset, so leerTolerante has to write all five.
        bool flags[5];
        Permisos::leerTolerante("1;si", flags);
        QVERIFY(flags[0]);
        for (int i = 1; i < 5; ++i)
            QVERIFY(!flags[i]);
        QCOMPARE(Permisos::escribir(flags), QString("1;0;0;0;0"));
    }
};

QTEST_GUILESS_MAIN(TstSesion)
#include "tst_sesion.moc"
