/*
 * Checks the rules for a payer's data that need neither a window nor a store: when the EPS code is
 * required, which e-mail addresses pass, how the ten typed fields become values to store, what the
 * two validators let through and when two key values count as the same. Data-driven tests cover
 * the first two rules and direct calls the others.
 */
#include "admin/CatalogoModelo.h"
#include "admin/ReglasEntidades.h"
#include "core/Textos.h"

#include <QValidator>
#include <QTest>

using namespace admin;

class TstReglasEntidades : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The product name is compared exactly: another case or a trailing blank already makes the
    // code optional.
    void eps_data()
    {
        QTest::addColumn<QString>("producto");
        QTest::addColumn<bool>("requerido");
        QTest::addRow("este programa") << QString(core::kProducto) << false;
        QTest::addRow("administrativo") << "Quorvanta ZUV-TD" << true;
        QTest::addRow("otra grafía") << "quorvanta zuv-td" << false;
        QTest::addRow("con blanco") << "Quorvanta ZUV-TD " << false;
    }
    void eps()
    {
        QFETCH(QString, producto);
        QFETCH(bool, requerido);
        QCOMPARE(ReglasEntidades::epsRequerido(producto), requerido);
    }

    // What passes is an empty text, or one with a point somewhere after an at sign. "ab.co@x"
    // fails because its point comes before; nothing more is asked, so "a@.co" passes.
    void correo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addRow("completo") << "a@b.co" << true;
        QTest::addRow("punto tras otra arroba") << "a@b@c.d" << true;
        QTest::addRow("punto pegado") << "a@.co" << true;
        QTest::addRow("punto antes") << "ab.co@x" << false;
        QTest::addRow("sin punto") << "a@b" << false;
        QTest::addRow("sin arroba") << "ab.co" << false;
        QTest::addRow("vacío") << "" << true;
    }
    void correo()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QCOMPARE(ReglasEntidades::correoValido(texto), valido);
    }

    // Outer blanks go, inner ones stay, and an empty field becomes null. Names get capital
    // initials and the e-mail small letters. The code at index 5 is put in capitals for a new
    // payer only: "eps01" is stored as "EPS01", but kept as typed on an existing one.
    void valoresNuevoYExistente()
    {
        const QStringList campos = {" 12.3 ", "  nueva  EPS ", "", "", " A@B.CO ",
                                    "eps01",  "ana maría",     "", "", "No disponible"};
        const QVariantList nuevo = ReglasEntidades::valores(campos, true);
        QCOMPARE(nuevo.size(), 10);
        QCOMPARE(nuevo.at(0).toString(), QString("12.3"));
        QCOMPARE(nuevo.at(1).toString(), QString("Nueva  Eps"));
        QVERIFY(nuevo.at(2).isNull());
        QCOMPARE(nuevo.at(4).toString(), QString("a@b.co"));
        QCOMPARE(nuevo.at(5).toString(), QString("EPS01"));
        QCOMPARE(nuevo.at(6).toString(), QString("Ana María"));
        QCOMPARE(nuevo.at(9), QVariant(false));
        const QVariantList existente = ReglasEntidades::valores(campos, false);
        QCOMPARE(existente.at(5).toString(), QString("eps01"));
        QStringList disponible = campos;
        // The last field is a word on screen and a boolean in the store.
        disponible[9] = "Disponible";
        QCOMPARE(ReglasEntidades::valores(disponible, false).at(9), QVariant(true));
    }

    void validadores()
    {
        // The owner of both validators; it deletes them when the test ends.
        QObject dueno;
        QValidator *numerico = ReglasEntidades::validadorNumerico(&dueno);
        QValidator *texto = ReglasEntidades::validadorTexto(&dueno);
        QString t = "12.345-6";
        int pos = 0;
        QCOMPARE(numerico->validate(t, pos), QValidator::Acceptable);
        for (const char *malo : {"12a3", "1 2", "1'2"}) {
            t = malo;
            QCOMPARE(numerico->validate(t, pos), QValidator::Invalid);
        }
        // This validator repairs instead of refusing: it removes the tab and the line break from
        // the text it is given and moves the cursor with them, from 5 to 3.
        t = "a\tb\nc";
        pos = 5;
        QCOMPARE(texto->validate(t, pos), QValidator::Acceptable);
        QCOMPARE(t, QString("abc"));
        QCOMPARE(pos, 3);
    }

    // Case and outer blanks do not make a value different, also for accented letters, but the
    // accents themselves do.
    void mismoValor()
    {
        QVERIFY(CatalogoModelo::mismoValor(" nueva eps ", "Nueva Eps"));
        QVERIFY(CatalogoModelo::mismoValor("ÑANDÚ", "ñandú"));
        QVERIFY(!CatalogoModelo::mismoValor("Nandu", "Ñandú"));
    }
};

QTEST_MAIN(TstReglasEntidades)
#include "tst_reglasentidades.moc"
