/*
 * Tests the change of an account's password at two levels: CambioContrasena called directly, which
 * gives a result and marks fields, and the dialog on top of it, which turns these into messages
 * and border colours. Nearly all of it works on the account "Ana", which init deletes and builds
 * again before each test. Outcomes are read back from the store, from what the clinic's platform
 * recorded and, for a failed write, from SE.log. Both levels reach the store through the
 * connection string that initTestCase puts in the session.
 */
#include "admin/APLwOpciones.h"
#include "core/ErrorRegistro.h"
#include "core/RegistroAusente.h"
#include "core/Textos.h"
#include "core/ZUVwContrasena.h"
#include "data/Bd.h"
#include "data/Carpetas.h"
#include "data/Clave.h"
#include "data/Errores.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/CuentaAlEntrar.h"
#include "fixtures/FilasGuardadas.h"
#include "fixtures/InicioTrasSesion.h"
#include "fixtures/OtraEstacion.h"
#include "fixtures/TecladoClave.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>

using core::CambioContrasena;
using Resultado = core::CambioContrasena::Resultado;
Q_DECLARE_METATYPE(Resultado)

namespace
{

// A null that still has the text type, bound as SQL NULL. It stands for an account whose password
// was never set.
const QVariant kNulo = QVariant(QMetaType(QMetaType::QString));

// The dialog as the user fills it; its messages reach the test's platform.
class ContrasenaDePrueba : public core::ZUVwContrasena
{
public:
    using core::ZUVwContrasena::ZUVwContrasena;
    // The boxes count from 1: current password, new one, repetition, phrase. conError counts the
    // same fields from 0, so box 2 is field 1.
    void escribir(int i, const QString &texto)
    {
        // Puts the text in at once, without key events. Tests about typing use keyClicks or
        // TecladoClave instead.
        findChild<QLineEdit *>(QString("ItemText(%1)").arg(i))->setText(texto);
    }
    void pulsarAceptar() { findChild<QPushButton *>("BotonAceptar")->click(); }
};

} // namespace

class TstContrasena : public QObject
{
    Q_OBJECT

    QScopedPointer<ClinicaPrueba> m_clinica;
    QString m_hashClave; // "clave", hashed once
    // The platform's own way of running dialogs, kept so that init can undo a test's replacement,
    // which refers to locals of that test.
    std::function<int(QDialog &)> m_alEjecutar;

    // A column name cannot be bound, so it is placed in the statement's text, while the account's
    // name is bound.
    QVariant guardado(const QString &columna, const QString &usuario = "Ana")
    {
        return data::Bd::consultar(data::sesion().ZUVGLvConexionDatos,
                                   QString("SELECT %1 FROM Usuarios WHERE Nombre = ?").arg(columna),
                                   {usuario})
            .valor(0, columna);
    }
    bool ejecutar(const QString &sql, const QVariantList &valores = {})
    {
        return data::Bd::ejecutar(data::sesion().ZUVGLvConexionDatos, sql, valores).ok;
    }
    // Every account as stored, by name.
    QStringList cuentas()
    {
        // The fixed order lets two snapshots be compared directly, to show that nothing was
        // written in between.
        return filasGuardadas(data::sesion().ZUVGLvConexionDatos,
                              "SELECT * FROM Usuarios ORDER BY Nombre");
    }
    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }
    QStringList mensajes() { return plataforma().textos(); }
    QList<ui::IconoMensaje> iconos()
    {
        QList<ui::IconoMensaje> r;
        for (const PlataformaPrueba::MensajeVisto &m : plataforma().mensajes)
            r << m.mensaje.icono;
        return r;
    }
    // A missing file reads as empty, which is how ventanaExito sees that nothing was logged. The
    // text is taken as Latin-1, so the "ñ" of the window's name matches only if the log is written
    // that way.
    QString registro()
    {
        QFile f(data::Carpetas::programa() + "SE.log");
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica.reset(new ClinicaPrueba);
        QVERIFY(m_clinica->valida());
        QVERIFY(m_clinica->plataforma());
        m_alEjecutar = plataforma().alEjecutar;
        data::sesion().ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        // Every test gets this same hash through init, as hashing again each time would be slow.
        m_hashClave = data::Clave::hash("clave");
    }

    void init()
    {
        // Some tests sign in as the administrator or clear the name, and cambioSobreCuentaCambiada
        // fills the row held by the session. Both start afresh here.
        data::sesion().ZUVGLvUsuarioNombre = "Ana";
        data::sesion().cuentaLeida = QSqlRecord();
        // Has to come before the update below: the trigger left by
        // ventanaFallaSinClaveEnElRegistro rejects any update of the table. PostgreSQL wants the
        // table named in the statement, SQLite does not.
        ejecutar(ClinicaPrueba::enPostgresql() ? "DROP TRIGGER IF EXISTS bloqueo ON Usuarios"
                                               : "DROP TRIGGER IF EXISTS bloqueo");
        // Also removes accounts that a test renamed or added, such as "Ana Ruiz".
        ejecutar("DELETE FROM Usuarios WHERE Nombre <> 'Administrador'");
        QVERIFY(m_clinica->agregarUsuario("Ana", QString()));
        // Inactive and with the phrase "vieja" on purpose: a successful change must activate the
        // account, and a refused one must leave both values as they are.
        QVERIFY(ejecutar("UPDATE Usuarios SET Contraseña = ?, Activo = ?, Frase = ? "
                         "WHERE Nombre = 'Ana'",
                         {m_hashClave, false, "vieja"}));
        QFile::remove(data::Carpetas::programa() + "SE.log");
        plataforma().mensajes.clear();
        plataforma().dialogos.clear();
        plataforma().alEjecutar = m_alEjecutar;
    }

    // In the last column, character i belongs to field i, counted from 0: current, new, repeated,
    // phrase. "0110" marks the new password and its repetition.
    void validacion_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("nueva");
        QTest::addColumn<QString>("repetida");
        QTest::addColumn<QString>("errores"); // one char per field
        // The empty current password is not marked, as it is not required on a first attempt.
        QTest::newRow("todo vacío") << ""
                                    << ""
                                    << ""
                                    << "0110";
        // Five characters typed, but three once trimmed, below the minimum of four. The repetition
        // is identical, so only the new password is marked.
        QTest::newRow("tres letras entre espacios") << "clave"
                                                    << " abc "
                                                    << " abc "
                                                    << "0100";
        // Eleven letters, one over the maximum of ten.
        QTest::newRow("once letras") << "clave"
                                     << "abcdefghijk"
                                     << "abcdefghijk"
                                     << "0100";
        // Trimmed, " abcd" has a valid length, yet the repetition is compared as typed and the
        // space makes it differ.
        QTest::newRow("espacio delante solo en una") << "clave"
                                                     << " abcd"
                                                     << "abcd"
                                                     << "0010";
        // Letter case counts between the two new fields, although it does not count when a stored
        // password is verified.
        QTest::newRow("mayúsculas distintas") << "clave"
                                              << "abcd"
                                              << "ABCD"
                                              << "0010";
        QTest::newRow("repetición vacía") << "clave"
                                          << "abcd"
                                          << ""
                                          << "0010";
    }
    void validacion()
    {
        QFETCH(QString, actual);
        QFETCH(QString, nueva);
        QFETCH(QString, repetida);
        QFETCH(QString, errores);
        CambioContrasena c("Ana", data::sesion().ZUVGLvConexionDatos);
        QCOMPARE(c.cambiar({actual, nueva, repetida, "frase"}), Resultado::CamposConError);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(c.conError(i), errores.at(i) == '1');
        // Nothing reached the store.
        QVERIFY(data::Clave::verificar(guardado("Contraseña").toString(), "clave") ==
                data::Clave::Verificacion::Correcta);
        QCOMPARE(guardado("Frase").toString(), QString("vieja"));
    }

    void administradorNuncaSeCambia()
    {
        CambioContrasena c("Administrador", data::sesion().ZUVGLvConexionDatos);
        // The account is looked at before the fields. Otherwise these empty ones would give
        // CamposConError and leave marks, as in the first row of validacion_data.
        QCOMPARE(c.cambiar({"", "", "", ""}), Resultado::Administrador);
        for (int i = 0; i < 4; ++i)
            QVERIFY(!c.conError(i));
        // Even the right current password and a valid new one change nothing.
        QCOMPARE(c.cambiar({ClinicaPrueba::claveAdministrador(), "nueva", "nueva", ""}),
                 Resultado::Administrador);
        QVERIFY(data::Clave::verificar(guardado("Contraseña", "Administrador").toString(),
                                       ClinicaPrueba::claveAdministrador()) ==
                data::Clave::Verificacion::Correcta);
    }

    // The object remembers the failed attempt, so both calls must be made on the same one. The
    // first empty field is compared with the store and found wrong. From then on the field is
    // required, and the second empty one is stopped by the field check.
    void actualIncorrectaLaVuelveRequerida()
    {
        CambioContrasena c("Ana", data::sesion().ZUVGLvConexionDatos);
        QVERIFY(!c.requerido(0));
        QCOMPARE(c.cambiar({"", "abcd", "abcd", ""}), Resultado::ActualIncorrecta);
        QVERIFY(c.requerido(0));
        QVERIFY(c.conError(0));
        // Second attempt with the current password still empty: red border, no message.
        QCOMPARE(c.cambiar({"", "abcd", "abcd", ""}), Resultado::CamposConError);
        QVERIFY(c.conError(0));
        QCOMPARE(CambioContrasena::mensaje(Resultado::CamposConError), QString());
    }

    // The rows cover the three forms a stored password can take: a hash, nothing at all and the
    // old clear text.
    void cambio_data()
    {
        QTest::addColumn<QVariant>("guardada"); // how the current password is stored
        QTest::addColumn<QString>("actual");
        QTest::newRow("hash, otra capitalización")
            << QVariant(data::Clave::hash("clave")) << "CLAVE";
        // Without a stored password there is nothing to compare with, so the current field is
        // accepted empty or with any text.
        QTest::newRow("nunca fijada, campo vacío") << kNulo << "";
        QTest::newRow("nunca fijada, cualquier texto") << kNulo << "lo que sea";
        QTest::newRow("antigua en claro") << QVariant("CLAVE") << "Clave";
    }
    void cambio()
    {
        QFETCH(QVariant, guardada);
        QFETCH(QString, actual);
        QVERIFY(ejecutar("UPDATE Usuarios SET Contraseña = ? WHERE Nombre = 'Ana'", {guardada}));
        CambioContrasena c("Ana", data::sesion().ZUVGLvConexionDatos);
        // The phrase is trimmed and each word gets a capital: "  mI pErRo  " is stored as "Mi
        // Perro".
        QCOMPARE(c.cambiar({actual, "abcd", "abcd", "  mI pErRo  "}), Resultado::Cambiada);
        const QString hash = guardado("Contraseña").toString();
        QVERIFY(data::Clave::esHash(hash));
        // Typed as "abcd" and verified as "ABCD": the new password ignores letter case too.
        QVERIFY(data::Clave::verificar(hash, "ABCD") == data::Clave::Verificacion::Correcta);
        QCOMPARE(guardado("Frase").toString(), QString("Mi Perro"));
        // init left the account inactive, so this value comes from the change itself.
        QVERIFY(guardado("Activo").toBool());
    }

    // The current password as the store keeps it, hashed or in the clear:
    // a part of it, a longer text or another one is refused as wrong; the
    // password itself, trimmed and in any letter case, is taken.
    void actualParecida_data()
    {
        QTest::addColumn<bool>("hash");
        QTest::addColumn<QString>("actual");
        QTest::addColumn<bool>("correcta");
        // Each text is tried against both forms of storage, so that the refusals do not depend on
        // the password being hashed.
        for (const bool hash : {true, false})
            for (const auto &[actual, correcta] : TecladoClave::parecidasAClave1())
                QTest::addRow("%s, \"%s\"", hash ? "hash" : "en claro", actual)
                    << hash << QString(actual) << correcta;
    }
    void actualParecida()
    {
        QFETCH(bool, hash);
        QFETCH(QString, actual);
        QFETCH(bool, correcta);
        QVERIFY(ejecutar("UPDATE Usuarios SET Contraseña = ? WHERE Nombre = 'Ana'",
                         {hash ? data::Clave::hash("CLAVE1") : QString("CLAVE1")}));
        // Kept as the exact stored text. A hash is salted, so even hashing the same password again
        // would show as a difference, which verifying it would not.
        const QString antes = guardado("Contraseña").toString();
        CambioContrasena c("Ana", data::sesion().ZUVGLvConexionDatos);
        const Resultado r = c.cambiar({actual, "abcd", "abcd", ""});
        if (!correcta) {
            QCOMPARE(r, Resultado::ActualIncorrecta);
            QCOMPARE(guardado("Contraseña").toString(), antes);
            return;
        }
        QCOMPARE(r, Resultado::Cambiada);
        QCOMPARE(data::Clave::verificar(guardado("Contraseña").toString(), "ABCD"),
                 data::Clave::Verificacion::Correcta);
    }

    // Three spaces trim to nothing, and that is stored as NULL, not as an empty text.
    void fraseVaciaQuedaNula()
    {
        CambioContrasena c("Ana", data::sesion().ZUVGLvConexionDatos);
        QCOMPARE(c.cambiar({"clave", "abcd", "abcd", "   "}), Resultado::Cambiada);
        QVERIFY(guardado("Frase").isNull());
    }

    // An account no longer stored is gone, as every row held is: the one
    // gone-record message, never the generic error window.
    void cuentaInexistente()
    {
        CambioContrasena c("Nadie", data::sesion().ZUVGLvConexionDatos);
        QCOMPARE(c.cambiar({"x", "abcd", "abcd", ""}), Resultado::Falla);
        QCOMPARE(c.error().numero, data::Errores::kSinRegistroActual);
    }

    void ventana()
    {
        ContrasenaDePrueba w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.objectName(), QString("ZUVwContraseña"));
        QCOMPARE(w.windowTitle(), QString("Cambiar contraseña"));
        QCOMPARE(w.size(), QSize(332, 422));
        QCOMPARE(w.findChild<QLabel *>("FormBarraTituloTXT")->text(), QString("Contraseña"));
        // The "&" is Qt's mark for the shortcut letter and is part of what text() returns.
        QCOMPARE(w.findChild<QLabel *>("ItemTitulo(3)")->text(),
                 QString("&REPETIR CONTRASEÑA NUEVA"));
        QCOMPARE(w.findChild<QPushButton *>("FormCerrar")->geometry(), QRect(266, 0, 66, 40));
        QCOMPARE(w.findChild<QPushButton *>("FormCerrar")->toolTip(), QString("Ctrl + Q"));
        QCOMPARE(w.findChild<QWidget *>("ItemBorde(2)")->geometry(), QRect(26, 150, 280, 40));
        for (int i = 1; i <= 3; ++i) {
            auto *t = w.findChild<QLineEdit *>(QString("ItemText(%1)").arg(i));
            QCOMPARE(t->echoMode(), QLineEdit::Password);
            // Not cut at the rule's maximum: a longer password is refused whole.
            QVERIFY(t->maxLength() > data::Clave::kLargoMaximo);
        }
        // Unlike the passwords, the phrase is limited by its box: nothing past 50 characters gets
        // in.
        QCOMPARE(w.findChild<QLineEdit *>("ItemText(4)")->maxLength(), 50);
        QCOMPARE(w.findChild<QPushButton *>("BotonAceptar")->text(), QString("Cambiar contraseña"));
    }

    void ventanaAdministrador()
    {
        // Set before the dialog is built, because the dialog is given no account here and takes
        // the session's.
        data::sesion().ZUVGLvUsuarioNombre = "Administrador";
        ContrasenaDePrueba w;
        w.pulsarAceptar();
        QCOMPARE(mensajes(),
                 QStringList{"¡No puede ser! la información de 'Administrador' no se puede "
                             "modificar"});
        QCOMPARE(iconos().first(), ui::IconoMensaje::Critico);
        // A modal box with the program's caption and "Aceptar" alone.
        const PlataformaPrueba::MensajeVisto &visto = plataforma().mensajes.first();
        QCOMPARE(visto.mensaje.titulo, QString("Clinara"));
        QCOMPARE(visto.mensaje.botones, ui::BotonesMensaje::Aceptar);
        QVERIFY(visto.modal);
        // All fields are empty, yet none is red: the account is refused before its fields are
        // looked at.
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(w.colorBorde(i), core::ZUVwContrasena::colorNormal());
    }

    void ventanaActualIncorrecta()
    {
        ContrasenaDePrueba w;
        w.escribir(1, "otra");
        w.escribir(2, "abcd");
        w.escribir(3, "abcd");
        w.pulsarAceptar();
        QCOMPARE(mensajes(),
                 QStringList{"¡Oh oh! la contraseña actual no es la actual, inténtalo de nuevo"});
        QCOMPARE(iconos().first(), ui::IconoMensaje::Exclamacion);
        QCOMPARE(w.colorBorde(1), core::ZUVwContrasena::colorError());
        QVERIFY(w.result() != QDialog::Accepted);
    }

    // " ab " trims to two characters, so the new password is too short, and "ab" differs from it
    // as typed. The empty current password stays normal because this is the first attempt.
    void ventanaCamposEnRojo()
    {
        ContrasenaDePrueba w;
        w.escribir(2, " ab ");
        w.escribir(3, "ab");
        w.pulsarAceptar();
        // Masked fields: the length is told in the rule's words too.
        QCOMPARE(mensajes(), QStringList{core::kReglaContrasena});
        QCOMPARE(w.colorBorde(1), core::ZUVwContrasena::colorNormal());
        QCOMPARE(w.colorBorde(2), core::ZUVwContrasena::colorError());
        QCOMPARE(w.colorBorde(3), core::ZUVwContrasena::colorError());
    }

    // The whole successful path: "CLAVE" matches the stored hash of "clave", the new password is
    // hashed, the phrase gets its capitals, the account becomes active and nothing goes to the
    // log.
    void ventanaExito()
    {
        ContrasenaDePrueba w;
        w.escribir(1, "CLAVE");
        w.escribir(2, "nueva1");
        w.escribir(3, "nueva1");
        w.escribir(4, "el de siempre");
        w.pulsarAceptar();
        QCOMPARE(mensajes(), QStringList{"La contraseña ha sido cambiada en completo éxito"});
        QCOMPARE(iconos().first(), ui::IconoMensaje::Informacion);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        const QString hash = guardado("Contraseña").toString();
        QVERIFY(hash.startsWith("$argon2id$"));
        QVERIFY(data::Clave::verificar(hash, "NUEVA1") == data::Clave::Verificacion::Correcta);
        QCOMPARE(guardado("Frase").toString(), QString("El De Siempre"));
        QVERIFY(guardado("Activo").toBool());
        QVERIFY(registro().isEmpty());
    }

    void ventanaFallaSinClaveEnElRegistro()
    {
        // The trigger lets the account be read and rejects the update, so the current password is
        // accepted and the failure comes from the database at the moment of writing. init drops
        // the trigger but not the PostgreSQL function, hence the "OR REPLACE".
        if (ClinicaPrueba::enPostgresql()) {
            QVERIFY(ejecutar("CREATE OR REPLACE FUNCTION bloquear() RETURNS trigger "
                             "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'registro bloqueado'; "
                             "END $$"));
            QVERIFY(ejecutar("CREATE TRIGGER bloqueo BEFORE UPDATE ON Usuarios "
                             "FOR EACH ROW EXECUTE FUNCTION bloquear()"));
        } else {
            QVERIFY(ejecutar("CREATE TRIGGER bloqueo BEFORE UPDATE ON Usuarios "
                             "BEGIN SELECT RAISE(ABORT, 'registro bloqueado'); END"));
        }
        // An unusual password, easy to find in the log or the error window if it got there.
        ContrasenaDePrueba w;
        w.escribir(1, "clave");
        w.escribir(2, "Secreta9");
        w.escribir(3, "Secreta9");
        w.escribir(4, "pista");
        // Everything the error window shows: the window it is shown over, then
        // the texts of its labels and boxes.
        QString ventanaError;
        // Runs in place of the error window and collects its texts while that window exists. The
        // parent's name goes first, which is why the result is expected to start with
        // "ZUVwContraseña|". Returning at once lets pulsarAceptar come back.
        plataforma().alEjecutar = [&](QDialog &d) {
            QStringList textos{d.parentWidget() ? d.parentWidget()->objectName() : QString()};
            for (const QLabel *l : d.findChildren<QLabel *>())
                textos << l->text();
            for (const QPlainTextEdit *t : d.findChildren<QPlainTextEdit *>())
                textos << t->toPlainText();
            ventanaError = textos.join('|');
            return int(QDialog::Rejected);
        };
        w.pulsarAceptar();
        QCOMPARE(plataforma().dialogos, QStringList{"ZUVwSysME"});
        // Shown over the dialog itself.
        QVERIFY(ventanaError.startsWith("ZUVwContraseña|"));
        QVERIFY(ventanaError.contains("|BotonAceptar|"));
        QVERIFY(mensajes().isEmpty());
        QVERIFY(w.result() != QDialog::Accepted);
        // The fields keep their contents.
        QCOMPARE(w.findChild<QLineEdit *>("ItemText(2)")->text(), QString("Secreta9"));

        const QString log = registro();
        // One line end means one entry for one failure.
        QCOMPARE(log.count("\r\n"), 1);
        // Fields are split at "|" and counted from 0: 3 is the window, 4 the control, 5 the
        // account and 6 the statement.
        const QStringList campos = log.trimmed().split('|');
        QCOMPARE(campos.size(), 10);
        QCOMPARE(campos.at(3), QString("ZUVwContraseña"));
        QCOMPARE(campos.at(4), QString("BotonAceptar"));
        QCOMPARE(campos.at(5), QString("Ana"));
        // The statement writes over the account as read: every column read
        // of it, its name and its stored password, all bound (a server
        // names what it read in small letters).
        QCOMPARE(campos.at(6).compare("UPDATE Usuarios SET Contraseña = ?, Frase = ?, Activo = ? "
                                      "WHERE Nombre = ? AND Contraseña = ?",
                                      Qt::CaseInsensitive),
                 0);
        // The next checks look for what must be absent and would pass on an empty text, so there
        // has to be one.
        QVERIFY(!ventanaError.isEmpty());
        // "$argon2" finds any hash by its beginning, and "Pista" is the phrase typed above. The
        // statement may be shown because its values appear as "?".
        for (const char *secreto : {"Secreta9", "SECRETA9", "secreta9", "$argon2", "Pista"}) {
            QVERIFY2(!log.contains(secreto, Qt::CaseInsensitive), qPrintable(secreto));
            QVERIFY2(!ventanaError.contains(secreto, Qt::CaseInsensitive), qPrintable(secreto));
        }
        QVERIFY(ventanaError.contains("UPDATE Usuarios SET Contraseña = ?"));
        // Unchanged in the store.
        QVERIFY(data::Clave::verificar(guardado("Contraseña").toString(), "clave") ==
                data::Clave::Verificacion::Correcta);
    }

    // Typing and inserting are tried apart, as the apostrophe must be dropped on both ways in
    // while the rest of the text stays. Each of the four boxes is tested.
    void apostrofoDescartado()
    {
        ContrasenaDePrueba w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (int i = 1; i <= 4; ++i) {
            auto *t = w.findChild<QLineEdit *>(QString("ItemText(%1)").arg(i));
            t->setFocus();
            QTest::keyClicks(t, "ab'cd");
            QCOMPARE(t->text(), QString("abcd"));
            t->clear();
            t->insert("o'k"); // pasted
            QCOMPARE(t->text(), QString("ok"));
        }
    }

    void bordesSiguenElFoco()
    {
        ContrasenaDePrueba w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Focus changes reach the boxes only while their window is the active one.
        QApplication::setActiveWindow(&w);
        w.pulsarAceptar(); // new password and repetition are red now
        QCOMPARE(w.colorBorde(2), core::ZUVwContrasena::colorError());
        // Focus covers the red of a marked field, and leaving it gives the normal colour, not red
        // again. Box 3, not visited, keeps its red, which shows that a visit clears only that box.
        w.findChild<QLineEdit *>("ItemText(2)")->setFocus();
        QCOMPARE(w.colorBorde(2), core::ZUVwContrasena::colorFoco());
        w.findChild<QLineEdit *>("ItemText(4)")->setFocus();
        QCOMPARE(w.colorBorde(2), core::ZUVwContrasena::colorNormal());
        QCOMPARE(w.colorBorde(4), core::ZUVwContrasena::colorFoco());
        QCOMPARE(w.colorBorde(3), core::ZUVwContrasena::colorError());
    }

    void teclasCierran_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<bool>("cierra");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true;
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << int(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+Shift+Q")
            << int(Qt::Key_Q) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
    }
    void teclasCierran()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(bool, cierra);
        ContrasenaDePrueba w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The key goes to a text box, which must let the closing shortcut through instead of
        // keeping it.
        auto *campo = w.findChild<QLineEdit *>("ItemText(2)");
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        QCOMPARE(!w.isVisible(), cierra);
        // Closing by key must not look like a completed change to whoever opened the dialog.
        QVERIFY(w.result() != QDialog::Accepted);
    }

    // Typed as a person types, accepted with Enter: 4 to 10 characters, and a
    // longer password refused whole instead of cut to its first ten.
    void ventanaLargos_data() { TecladoClave::tablaLargos(); }
    void ventanaLargos()
    {
        QFETCH(QString, clave);
        QFETCH(bool, aceptada);
        ContrasenaDePrueba w;
        w.findChild<QLineEdit *>("ItemText(1)")->setFocus();
        QCOMPARE(TecladoClave::llenar(w, {"clave", clave, clave}),
                 int(aceptada ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(mensajes(),
                 QStringList{aceptada ? "La contraseña ha sido cambiada en completo éxito"
                                      : core::kReglaContrasena});
        // A refused password leaves the old one valid, and the next check shows that the account
        // was not activated either.
        QCOMPARE(data::Clave::verificar(guardado("Contraseña").toString(),
                                        aceptada ? clave : QString("clave")),
                 data::Clave::Verificacion::Correcta);
        QCOMPARE(guardado("Activo").toBool(), aceptada);
    }

    // The signed-in account "Ana" changes its password here while another
    // workstation may rename her and give her name to a new account, with a
    // password of its own or with the very value Ana's has stored (as an
    // earlier version could leave two accounts): Ana is then gone, the
    // dialog says so, nothing is written, the dialog closes and her session
    // ends. Untouched, the change is stored and the session holds the row as
    // now stored: the options window's "Aceptar" afterwards still stores
    // Ana's preferences.
    void cambioSobreCuentaCambiada_data()
    {
        // mismaClave has a meaning only when cambiada is set. otrasColumnas alone means the
        // account is still Ana's, with other values beside the password.
        QTest::addColumn<bool>("cambiada");
        QTest::addColumn<bool>("mismaClave");
        QTest::addColumn<bool>("otrasColumnas");
        QTest::newRow("sin cambio") << false << false << false;
        QTest::newRow("renombrada y otra con su nombre") << true << false << false;
        // The hardest row: the new "Ana" matches by name and by stored password, so neither of
        // them tells her from the old account, and the change must still be refused.
        QTest::newRow("renombrada y otra con su nombre y su contraseña") << true << true << false;
        QTest::newRow("otras preferencias y permisos") << false << false << true;
    }
    void cambioSobreCuentaCambiada()
    {
        QFETCH(bool, cambiada);
        QFETCH(bool, mismaClave);
        QFETCH(bool, otrasColumnas);
        // Done before the session reads the account, so the row it holds already has these values.
        QVERIFY(ejecutar("UPDATE Usuarios SET Activo = ?, KXpreferenciaDCMostrar = ? "
                         "WHERE Nombre = 'Ana'",
                         {true, "Todos"}));
        data::Sesion &s = data::sesion();
        QVERIFY(leerCuentaAlEntrar(s));
        // A copy, to show later that a refused change leaves the session's row as it was.
        const QSqlRecord alEntrar = s.cuentaLeida;
        s.ZUVGLvSesionFecha = QDate(2026, 3, 5);
        s.ZUVGLvPrefFirmaLinea1 = "Dra. Ana";
        s.ZUVGLvPermisoConfiguracionAcceso = false;

        // On the heap because the test has to destroy the dialog midway: her session ends once the
        // dialog is gone.
        auto dialogo = std::make_unique<ContrasenaDePrueba>();
        ContrasenaDePrueba &w = *dialogo;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The other workstation acts between the opening of the dialog and its acceptance. The
        // rename goes first, so the name is free when the new account takes it.
        if (cambiada) {
            const OtraEstacion o(s.ZUVGLvConexionDatos);
            QVERIFY(o.cambiar("UPDATE Usuarios SET Nombre = 'Ana Ruiz' WHERE Nombre = 'Ana'"));
            QVERIFY(o.cambiar("INSERT INTO Usuarios (Nombre, Contraseña, Activo, AccesoKX, "
                              "KXpreferenciaDCMostrar) VALUES (?, ?, ?, ?, ?)",
                              {"Ana", mismaClave ? m_hashClave : data::Clave::hash("otra55"), true,
                               true, "Todos"}));
        }
        // Still her account: her password is changed all the same.
        if (otrasColumnas)
            QVERIFY(OtraEstacion(s.ZUVGLvConexionDatos)
                        .cambiar("UPDATE Usuarios SET KXpreferenciaDCMostrar = 'Propios', "
                                 "KXpreferenciaDCFirmaL1 = 'Dra. Ana Ruiz', "
                                 "ZUVpermisosPacientes = '1;0;0;0;0' WHERE Nombre = 'Ana'"));
        // Taken after the other workstation's changes, so any later difference would come from
        // this program.
        const QStringList antes = cuentas();
        w.findChild<QLineEdit *>("ItemText(1)")->setFocus();
        const int resultado = TecladoClave::llenar(w, {"clave", "nueva1", "nueva1"});
        if (cambiada) {
            QCOMPARE(resultado, int(QDialog::Rejected));
            QCOMPARE(mensajes(), QStringList{core::textoRegistroAusente("la cuenta 'Ana'")});
            QCOMPARE(cuentas(), antes);
            QCOMPARE(s.cuentaLeida, alEntrar);
            // The dialog closes, and once it is gone so does her session.
            QVERIFY(!w.isVisible());
            // Destroying the dialog lets the end of the session go on, which the next line waits
            // for and checks. The accounts are compared once more because that end must not write
            // to them either.
            dialogo.reset();
            QCOMPARE(inicioTrasFinDeSesion(m_clinica->cadenaDatos()), QString());
            QCOMPARE(cuentas(), antes);
            // The rest needs a session that is still open.
            return;
        } else {
            QCOMPARE(resultado, int(QDialog::Accepted));
            QCOMPARE(mensajes(), QStringList{"La contraseña ha sido cambiada en completo éxito"});
            const QVariant nueva = guardado("Contraseña");
            QCOMPARE(data::Clave::verificar(nueva.toString(), "nueva1"),
                     data::Clave::Verificacion::Correcta);
            // The session has to hold the very text now stored. A second hash of the same password
            // would have another salt and not be equal.
            QCOMPARE(s.cuentaLeida.value("Contraseña").toString(), nueva.toString());
        }

        // Then the options window, as the user opens it next.
        plataforma().mensajes.clear();
        // The clinic's list of errors is not emptied by init, so the check below compares with
        // this count instead of zero.
        const int errores = m_clinica->erroresMostrados().size();
        admin::APLwOpciones opciones;
        opciones.show();
        opciones.activateWindow();
        // Input waits until the options window reports itself ready. No message may have appeared
        // while it was loading.
        QVERIFY(QTest::qWaitFor([&opciones] { return opciones.activado(); }));
        QVERIFY(mensajes().isEmpty());
        QVERIFY(QTest::qWaitForWindowActive(&opciones));
        auto *linea2 = control<QLineEdit>(opciones, "ItemText", 2);
        clicComoPersona(linea2);
        // Selects what the box holds, so that typing replaces it.
        QTest::keyClick(linea2, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(linea2, "Cardiologa");
        clicComoPersona(control(opciones, "BotonAceptar"));
        QCOMPARE(m_clinica->erroresMostrados().size(), errores);
        QVERIFY(mensajes().isEmpty());
        QVERIFY(!opciones.isVisible());
        // Proves that the options were stored after the password change, also in the row where
        // another workstation had changed Ana's preferences.
        QCOMPARE(guardado("KXpreferenciaDCFirmaL2").toString(), QString("Cardiologa"));
    }

    void primeraContrasenaSinActual()
    {
        // An inactive account that never had a password.
        QVERIFY(ejecutar("UPDATE Usuarios SET Contraseña = ? WHERE Nombre = 'Ana'", {kNulo}));
        data::sesion().ZUVGLvUsuarioNombre.clear(); // before the working data is loaded
        // With no name in the session, the account comes from the constructor. The last argument
        // opens the dialog for a first password, with the current field disabled.
        ContrasenaDePrueba w(nullptr, "Ana", true);
        QVERIFY(!w.findChild<QLineEdit *>("ItemText(1)")->isEnabled());
        w.escribir(2, "primera");
        w.escribir(3, "primera");
        w.pulsarAceptar();
        QCOMPARE(mensajes(), QStringList{"La contraseña ha sido cambiada en completo éxito"});
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(data::Clave::verificar(guardado("Contraseña").toString(), "PRIMERA") ==
                data::Clave::Verificacion::Correcta);
        QVERIFY(guardado("Activo").toBool());
    }

    // The dialog is opened for a first password while the store holds the hash that init put
    // there. The failed attempt enables the current field, so the user can recover without opening
    // the dialog again.
    void primeraContrasenaYaFijada()
    {
        // Someone set the password meanwhile: the empty current field no longer matches.
        ContrasenaDePrueba w(nullptr, "Ana", true);
        w.escribir(2, "primera");
        w.escribir(3, "primera");
        w.pulsarAceptar();
        QCOMPARE(mensajes(),
                 QStringList{"¡Oh oh! la contraseña actual no es la actual, inténtalo de nuevo"});
        QVERIFY(w.result() != QDialog::Accepted);
        // The current password can now be typed.
        QVERIFY(w.findChild<QLineEdit *>("ItemText(1)")->isEnabled());
        w.escribir(1, "clave");
        // Boxes 2 and 3 still hold "primera" from the first attempt, so only the current password
        // had to be added.
        w.pulsarAceptar();
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TstContrasena)
#include "tst_contrasena.moc"
