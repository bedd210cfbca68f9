/*
 * Tests the sign-in decision on its own: comprobar gets the clinic's connection string, an account
 * and a password, and the state it returns is compared. Some tests first change an account's row
 * in the store, so init brings the clinic back to its saved copy before each one. One check also
 * writes: it replaces a password kept in the clear.
 */
#include "SesionPrueba.h"

#include "core/InicioSesion.h"
#include "data/Clave.h"

using core::InicioSesion::Estado;

// The sign-in check without the window, on the sign-in tests' clinic.
class TstComprobacion : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m;

private Q_SLOTS:
    void initTestCase()
    {
        m = std::make_unique<SesionPrueba>();
        QVERIFY(m->ok);
    }
    void init() { m->reiniciar(); }
    void cleanupTestCase() { m.reset(); }

    // Ana's password is "CLAVE". Outer spaces and letter case do not count, but a longer text does
    // not pass, and neither does her name or its first word.
    void claves_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<bool>("entra");
        QTest::newRow("espacios y minusculas") << " clave " << true;
        QTest::newRow("mayusculas") << "CLAVE" << true;
        QTest::newRow("mezcla") << "cLaVe" << true;
        QTest::newRow("otra") << "CLAVES" << false;
        QTest::newRow("nombre") << "Ana Pérez" << false;
        QTest::newRow("primera palabra") << "Ana" << false;
    }
    void claves()
    {
        QFETCH(QString, clave);
        QFETCH(bool, entra);
        const auto c =
            core::InicioSesion::comprobar(m->clinica.cadenaDatos(), 0, false, "Ana Pérez", clave);
        QCOMPARE(c.estado, entra ? Estado::Correcta : Estado::Diferente);
    }

    void nuloYInactivaConClave()
    {
        const QString cadena = m->clinica.cadenaDatos();
        // An active account with a NULL password matches nothing.
        QVERIFY(m->ejecutar("UPDATE Usuarios SET Activo = ? WHERE Nombre = ?", {true, "Carla"}));
        QCOMPARE(core::InicioSesion::comprobar(cadena, 0, false, "Carla", "Carla").estado,
                 Estado::Diferente);
        QCOMPARE(core::InicioSesion::comprobar(cadena, 0, false, "Carla", "x").estado,
                 Estado::Diferente);
        // An inactive account whose password the administrator set verifies its hash.
        QVERIFY(m->ejecutar("UPDATE Usuarios SET Activo = ?, Contraseña = ? WHERE Nombre = ?",
                            {false, data::Clave::hash("PUESTA"), "Carla"}));
        QCOMPARE(core::InicioSesion::comprobar(cadena, 0, false, "Carla", "Carla").estado,
                 Estado::Diferente);
        QCOMPARE(core::InicioSesion::comprobar(cadena, 0, false, "Carla", "puesta").estado,
                 Estado::Correcta);
    }

    // The stored text is the password in the clear. A successful check accepts it and leaves an
    // argon2id hash in its place, and the second call proves that the new hash still takes the
    // same password.
    void claveAntiguaSeReemplaza()
    {
        QVERIFY(m->ejecutar("UPDATE Usuarios SET Contraseña = ? WHERE Nombre = ?",
                            {"CLAVE", "Ana Pérez"}));
        const auto c =
            core::InicioSesion::comprobar(m->clinica.cadenaDatos(), 0, false, "Ana Pérez", "clave");
        QCOMPARE(c.estado, Estado::Correcta);
        QVERIFY(m->guardado("Ana Pérez", "Contraseña").toString().startsWith("$argon2id$"));
        QCOMPARE(
            core::InicioSesion::comprobar(m->clinica.cadenaDatos(), 0, false, "Ana Pérez", "CLAVE")
                .estado,
            Estado::Correcta);
    }

    void automaticaSinAcceso()
    {
        // Beto's password is right, so the refusal comes from his missing access. A name that is
        // not stored gives a state of its own instead of a wrong password.
        const auto c =
            core::InicioSesion::comprobar(m->clinica.cadenaDatos(), 0, true, "Beto", "BETO1");
        QCOMPARE(c.estado, Estado::SinAcceso);
        QCOMPARE(
            core::InicioSesion::comprobar(m->clinica.cadenaDatos(), 0, true, "Nadie", "x").estado,
            Estado::SinCuenta);
    }
};

QTEST_MAIN(TstComprobacion)
#include "tst_comprobacion.moc"
