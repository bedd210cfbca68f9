#include "SesionPrueba.h"

#include "admin/APLwOpciones.h"
#include "admin/APLwUsuarios.h"
#include "core/InicioSesion.h"
#include "core/Lanzador.h"
#include "core/PanelCuentas.h"
#include "core/Recordatorio.h"
#include "core/RegistroAusente.h"
#include "core/Textos.h"
#include "data/Clave.h"
#include "data/Conexiones.h"
#include "data/CuentaRetenida.h"
#include "data/TextoArchivo.h"
#include "fixtures/Controles.h"
#include "fixtures/FilasGuardadas.h"
#include "fixtures/OtraEstacion.h"
#include "fixtures/TecladoClave.h"
#include "ui/Iconos.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>

using P = SesionPrueba;
using ui::IconoMensaje;

class TstInicioSesion : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m;

    QByteArray registro()
    {
        QFile f(m->clinica.programa() + "SE.log");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void tecla(QWidget *w, Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QTest::keyClick(P::hijo<QLineEdit>(w, "mContraseña_Text1"), k, mod);
    }

    // As a person signs in: a click on the account's row, the password typed,
    // Enter.
    static void elegirCuenta(QWidget *w, const QString &cuenta)
    {
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTableWidget *l = P::lista(w);
        const int fila = int(P::filas(w).indexOf(cuenta));
        QVERIFY(fila >= 0);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                          l->visualItemRect(l->item(fila, 0)).center());
        QCOMPARE(P::seleccionada(w), cuenta);
    }
    static void teclearClave(QWidget *w, const QString &clave)
    {
        QLineEdit *campo = P::hijo<QLineEdit>(w, "mContraseña_Text1");
        campo->setFocus();
        QTest::keyClicks(campo, clave);
        QTest::keyClick(campo, Qt::Key_Return);
    }
    static void entrarTecleando(QWidget *w, const QString &cuenta, const QString &clave)
    {
        elegirCuenta(w, cuenta);
        if (!QTest::currentTestFailed())
            teclearClave(w, clave);
    }

    // Every account as stored.
    QStringList cuentas() const
    {
        return filasGuardadas(m->clinica.cadenaDatos(), "SELECT * FROM Usuarios ORDER BY Nombre");
    }

    // What another workstation does to an account meanwhile: `cuenta`
    // renamed `cuenta` + " Ruiz", and so on. The new account given its name
    // is made as the users window makes one, or, `deOtroPrograma`, as the
    // family's other programs insert one, knowing nothing of the identity.
    bool cambiarCuenta(const QString &cuenta, const QString &cambio,
                       bool deOtroPrograma = false) const
    {
        const OtraEstacion otra(m->clinica.cadenaDatos());
        const QString suya = " WHERE Nombre = ?";
        if (cambio == "un permiso")
            return otra.cambiar("UPDATE Usuarios SET ZUVpermisosUsuarios = '1;1;1;1;1'" + suya,
                                {cuenta});
        if (cambio == "eliminada")
            return otra.cambiar("DELETE FROM Usuarios" + suya, {cuenta});
        if (cambio == "renombrada")
            return otra.cambiar("UPDATE Usuarios SET Nombre = ?" + suya,
                                {cuenta + " Ruiz", cuenta});
        if (cambio == "sin acceso")
            return otra.cambiar("UPDATE Usuarios SET AccesoKX = ?" + suya, {false, cuenta});
        // Her name given to a new account with no password yet and rights of
        // its own: the same six columns the sign-in reads of her.
        if (cambio == "renombrada y otra con su nombre")
            return cambiarCuenta(cuenta, "renombrada") &&
                   (deOtroPrograma
                        ? otra.cambiar("INSERT INTO Usuarios (Nombre, AccesoKX, Activo, "
                                       "ZUVpermisosUsuarios) VALUES (?, ?, ?, ?)",
                                       {cuenta, true, false, "1;1;1;1;1"})
                        : otra.cambiar(
                              "INSERT INTO Usuarios (Nombre, AccesoKX, Activo, "
                              "ZUVpermisosUsuarios, Identidad) VALUES (?, ?, ?, ?, ?)",
                              {cuenta, true, false, "1;1;1;1;1", data::nuevaIdentidadCuenta()}));
        return cambio == "ninguno";
    }
    bool cambiarCarla(const QString &cambio, bool deOtroPrograma = false) const
    {
        return cambiarCuenta("Carla", cambio, deOtroPrograma);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m = std::make_unique<SesionPrueba>();
        QVERIFY(m->ok);
    }
    void init() { m->reiniciar(); }
    void cleanupTestCase() { m.reset(); }

    void estadosEnOrdenYEntrada()
    {
        core::ZUVwIniciarSesion *w = m->iniciar();
        QCOMPARE(m->estados,
                 QStringList({"Cargando inicio de sesión...", "Estableciendo conexion de datos...",
                              "Cargando cuentas de acceso..."}));
        QVERIFY(P::panelVisible(w, "mContraseña_Frame"));
        QVERIFY(!P::panelVisible(w, "mConectarEr_Frame"));
        QCOMPARE(P::seleccionada(w), QString());
        QCOMPARE(w->windowTitle(), QString("Clinara"));
        QVERIFY(!w->windowIcon().isNull());
        QVERIFY(data::sesion().ZUVGLvConexionDatos.startsWith("Provider=MSDASQL.1;"));
        QVERIFY(data::sesion().ZUVGLvConexionReferencia.endsWith("Data Source=Quorvanta ZUVREF"));

        m->estados.clear();
        P::entrar(w, "Ana Pérez", " clave ");
        QCOMPARE(m->mensajes(), QStringList());
        QCOMPARE(m->estados,
                 QStringList({"Cargando APP...", "Cargando datos...", "Cargando interface...",
                              "Ahora sí, bienvenido a Clinara :D"}));
        QCOMPARE(m->cargadas, QStringList{"Ana Pérez"});
        // The live store: no restrictions.
        QCOMPARE(data::sesion().ZUVGLvSesionModo, 0);
        QVERIFY(data::sesion().ZUVGLvPermisosEditables);
        QVERIFY(P::principalVisible());
        QCOMPARE(P::principal()->windowTitle(), QString("Clinara"));
        QVERIFY(!w->isVisible());
        QVERIFY(!core::Recordatorio::existeInicio());
    }

    void listaDeCuentas()
    {
        core::ZUVwIniciarSesion *w = m->iniciar();
        QCOMPARE(P::filas(w), QStringList({"Ana Pérez", "Carla"}));
        QTableWidget *l = P::lista(w);
        QCOMPARE(l->item(0, 0)->foreground().color(), QColor(44, 48, 58));    // 3813420
        QCOMPARE(l->item(1, 0)->foreground().color(), QColor(192, 192, 192)); // 12632256
        QCOMPARE(l->item(1, 0)->data(Qt::UserRole + 1).toInt(), 12632256);
        QCOMPARE(P::hijo<QLabel>(w, "mContraseña_Image1")->property("tag").toString(),
                 QString("CtaADMINexistente"));
    }

    void listaVacia()
    {
        QVERIFY(m->ejecutar("UPDATE Usuarios SET AccesoKX = ?", {false}));
        core::ZUVwIniciarSesion *w = m->iniciar();
        QCOMPARE(P::filas(w), QStringList{"Sin usuarios para iniciar sesión"});
        // Selecting the placeholder finds no account: nothing happens.
        P::entrar(w, "Sin usuarios para iniciar sesión", "x");
        QVERIFY(m->mensajes().isEmpty());
        QVERIFY(m->cargadas.isEmpty());
        QCOMPARE(P::principales(), 0);
        QVERIFY(w->isVisible());
    }

    void soloAdministradorYModoAdministrador()
    {
        QVERIFY(m->ejecutar("UPDATE Usuarios SET AccesoKX = ? WHERE Nombre <> ?",
                            {false, "Administrador"}));
        core::ZUVwIniciarSesion *w = m->iniciar();
        QCOMPARE(P::lista(w)->rowCount(), 0);
        P::entrar(w, QString(), ClinicaPrueba::claveAdministrador());
        QVERIFY(m->cargadas.isEmpty()); // nothing until F10
        tecla(w, Qt::Key_F10);
        QCOMPARE(w->ingresoModo(), 1);
        QVERIFY(P::hijo<QLabel>(w, "mContraseña_Image1")->isVisible());
        QCOMPARE(P::hijo<QLabel>(w, "mContraseña_Image1")->pixmap().toImage(),
                 ui::Iconos::dibujar("icoModoAdministrador", QSize(32, 32)).toImage());
        P::entrar(w, QString(), ClinicaPrueba::claveAdministrador());
        QCOMPARE(m->cargadas, QStringList{"Administrador"});
        QVERIFY(P::principalVisible());
    }

    void tresIntentos()
    {
        core::ZUVwIniciarSesion *w = m->iniciar();
        for (int i = 1; i <= 3; ++i) {
            P::entrar(w, "Ana Pérez", "mala");
            QCOMPARE(m->mensajes().size(), i);
            QVERIFY(m->mensajes().last().endsWith(QString("(Intento No. %1 de 3)").arg(i)));
            QVERIFY(m->mensajes().last().startsWith(
                "La información suministrada no es correcta. El procedimiento de autenticación "
                "ha fallado."));
            QCOMPARE(m->iconos().last(), IconoMensaje::Exclamacion);
            QCOMPARE(m->plataforma().mensajes.last().mensaje.titulo, QString("Clinara"));
            QCOMPARE(w->isVisible(), i < 3);
        }
        QVERIFY(m->cargadas.isEmpty());
    }

    // The password compared as the store keeps it, hashed or (written by an
    // older program) in the clear: only the password itself signs in,
    // trimmed and in any letter case; a part of it, a longer text, another
    // one never does. Typed as a user types, for an account and for the
    // administrator (F10).
    void claveParecida_data()
    {
        QTest::addColumn<bool>("hash");
        QTest::addColumn<bool>("administrador");
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<QString>("tecleada");
        QTest::addColumn<bool>("entra");
        for (const bool administrador : {false, true})
            for (const bool hash : {true, false})
                for (const auto &[tecleada, entra] : TecladoClave::parecidasAClave1())
                    QTest::addRow("%s, %s, \"%s\"", administrador ? "Administrador" : "Ana Pérez",
                                  hash ? "hash" : "en claro", tecleada)
                        << hash << administrador << "CLAVE1" << QString(tecleada) << entra;
        // An older program may have kept it in the clear as typed.
        QTest::newRow("en claro en minúsculas, en mayúsculas") << false << false << "clave1"
                                                               << "CLAVE1" << true;
        QTest::newRow("en claro en minúsculas, su prefijo") << false << false << "clave1"
                                                            << "clave" << false;
    }
    void claveParecida()
    {
        QFETCH(bool, hash);
        QFETCH(bool, administrador);
        QFETCH(QString, guardada);
        QFETCH(QString, tecleada);
        QFETCH(bool, entra);
        const QString cuenta = administrador ? QString("Administrador") : QString("Ana Pérez");
        QVERIFY(m->ejecutar("UPDATE Usuarios SET Contraseña = ? WHERE Nombre = ?",
                            {hash ? data::Clave::hash(guardada) : guardada, cuenta}));
        core::ZUVwIniciarSesion *w = m->iniciar();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        if (administrador) {
            tecla(w, Qt::Key_F10);
            QCOMPARE(w->ingresoModo(), 1);
        } else {
            elegirCuenta(w, cuenta);
        }
        teclearClave(w, tecleada);
        if (!entra) {
            QCOMPARE(m->mensajes().size(), 1);
            QVERIFY2(m->mensajes().first().startsWith("La información suministrada no es "
                                                      "correcta."),
                     qPrintable(m->mensajes().first()));
            QVERIFY(m->cargadas.isEmpty());
            QCOMPARE(m->guardado(cuenta, "Contraseña").toString().isEmpty(), false);
            return;
        }
        QCOMPARE(m->mensajes(), QStringList());
        QCOMPARE(m->cargadas, QStringList{cuenta});
        // A password kept in the clear is kept hashed from then on.
        const QString ahora = m->guardado(cuenta, "Contraseña").toString();
        QVERIFY(data::Clave::esHash(ahora));
        QCOMPARE(data::Clave::verificar(ahora, guardada), data::Clave::Verificacion::Correcta);
    }

    // A stored password with blanks around it, as a column or a tool may
    // keep it: hashed or in the clear, the password itself signs in, typed
    // or remembered; a blank stored text is no password, and the text of a
    // hash is never a password in the clear.
    void claveGuardadaConBlancos_data()
    {
        QTest::addColumn<QString>("guardada"); // "{hash}" stands for the hash of CLAVE1
        QTest::addColumn<bool>("recordada");
        QTest::addColumn<QString>("tecleada"); // "{hash}" the same
        QTest::addColumn<bool>("entra");
        QTest::newRow("hash con blanco después") << "{hash} " << false << "clave1" << true;
        QTest::newRow("hash con blanco delante") << " {hash}" << false << "CLAVE1" << true;
        QTest::newRow("hash con salto de línea") << "{hash}\r\n" << false << "Clave1" << true;
        QTest::newRow("hash con tabulador, recordada") << "\t{hash}" << true << "CLAVE1" << true;
        QTest::newRow("hash con blancos, otra") << " {hash} " << false << "CLAVE2" << false;
        QTest::newRow("hash con blanco delante, su texto recordado")
            << " {hash}" << true << "{hash}" << false;
        QTest::newRow("en claro con blancos") << "  CLAVE1 " << false << "clave1" << true;
        QTest::newRow("en claro con blancos, recordada") << " CLAVE1\t" << true << "CLAVE1" << true;
        QTest::newRow("en claro solo blancos, recordada en blanco")
            << "   " << true << " " << false;
    }
    void claveGuardadaConBlancos()
    {
        QFETCH(QString, guardada);
        QFETCH(bool, recordada);
        QFETCH(QString, tecleada);
        QFETCH(bool, entra);
        const QString hash = data::Clave::hash("CLAVE1");
        guardada.replace("{hash}", hash);
        tecleada.replace("{hash}", hash);
        const QString cuenta("Ana Pérez");
        QVERIFY(
            m->ejecutar("UPDATE Usuarios SET Contraseña = ? WHERE Nombre = ?", {guardada, cuenta}));
        if (recordada) {
            QVERIFY(core::Recordatorio::guardarInicio(cuenta, tecleada).ok);
            m->iniciar();
        } else {
            entrarTecleando(m->iniciar(), cuenta, tecleada);
        }
        QCOMPARE(m->cargadas, entra ? QStringList{cuenta} : QStringList());
        if (entra) {
            QCOMPARE(m->mensajes(), QStringList());
            const QString ahora = m->guardado(cuenta, "Contraseña").toString();
            QCOMPARE(data::Clave::verificar(ahora, "CLAVE1") != data::Clave::Verificacion::Falla,
                     true);
        }
    }

    void faltanDatosMarcanBordes()
    {
        core::ZUVwIniciarSesion *w = m->iniciar();
        P::entrar(w, QString(), QString());
        QCOMPARE(P::hijo<QFrame>(w, "mContraseña_Shape1")->property("colorBorde").toInt(), 5987062);
        QCOMPARE(P::hijo<QFrame>(w, "mContraseña_Shape2")->property("colorBorde").toInt(), 5987062);
        QVERIFY(m->mensajes().isEmpty());
        QCOMPARE(w->ingresoIntentos(), 0);
    }

    // The F10 rule on its own: Ctrl+F10 trusted, F10 administrator only while
    // that account may sign in; hiding the indicator is the normal mode again.
    void modoIngreso_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("indicador");
        QTest::addColumn<bool>("control");
        QTest::addColumn<bool>("administrador");
        QTest::addColumn<int>("modoDespues");
        QTest::addColumn<bool>("indicadorDespues");
        QTest::addColumn<int>("imagen");
        QTest::newRow("F10") << 0 << false << false << true << 1 << true << 3;
        QTest::newRow("F10 sin administrador") << 0 << false << false << false << 0 << true << 0;
        QTest::newRow("Ctrl+F10") << 0 << false << true << true << 2 << true << 2;
        QTest::newRow("F10 lo oculta") << 1 << true << false << true << 0 << false << 3;
        QTest::newRow("Ctrl+F10 lo oculta") << 1 << true << true << true << 0 << false << 2;
        QTest::newRow("F10 tras Ctrl+F10 sin administrador")
            << 2 << true << false << false << 0 << false << 2;
    }
    void modoIngreso()
    {
        QFETCH(int, modo);
        QFETCH(bool, indicador);
        QFETCH(bool, control);
        QFETCH(bool, administrador);
        QFETCH(int, modoDespues);
        QFETCH(bool, indicadorDespues);
        QFETCH(int, imagen);
        core::ModoIngreso antes;
        antes.modo = modo;
        antes.indicador = indicador;
        antes.imagen = modo == 2 ? 2 : (modo == 1 ? 3 : 0);
        const core::ModoIngreso despues = antes.alternar(control, administrador);
        QCOMPARE(despues.modo, modoDespues);
        QCOMPARE(despues.indicador, indicadorDespues);
        QCOMPARE(despues.imagen, imagen);
    }

    void f10SinAdministrador()
    {
        QVERIFY(m->ejecutar("DELETE FROM Usuarios WHERE Nombre = ?", {"Administrador"}));
        core::ZUVwIniciarSesion *w = m->iniciar();
        QLabel *indicador = P::hijo<QLabel>(w, "mContraseña_Image1");
        QCOMPARE(indicador->property("tag").toString(), QString());
        tecla(w, Qt::Key_F10);
        QCOMPARE(w->ingresoModo(), 0);
        QVERIFY(indicador->isVisible());
        tecla(w, Qt::Key_F10);
        QCOMPARE(w->ingresoModo(), 0);
        QVERIFY(!indicador->isVisible());
        // Ctrl+F10 then F10 with no administrator: the mode returns to 0 on hiding.
        tecla(w, Qt::Key_F10, Qt::ControlModifier);
        QCOMPARE(w->ingresoModo(), 2);
        tecla(w, Qt::Key_F10);
        QCOMPARE(w->ingresoModo(), 0);
    }

    void ctrlF10NoConfiaEnElNombre()
    {
        core::ZUVwIniciarSesion *w = m->iniciar();
        tecla(w, Qt::Key_F10, Qt::ControlModifier);
        QCOMPARE(w->ingresoModo(), 2);
        P::entrar(w, "Ana Pérez", "ANA", true, true);
        QCOMPARE(m->mensajes().size(), 1);
        QVERIFY(m->mensajes().last().endsWith("(Intento No. 1 de 3)"));
        QVERIFY(m->cargadas.isEmpty());
        // The real password signs in; trusted mode neither writes nor deletes IS.zuvis.
        P::entrar(w, "Ana Pérez", "clave", true, true);
        QCOMPARE(m->cargadas, QStringList{"Ana Pérez"});
        QVERIFY(!core::Recordatorio::existeInicio());
    }

    void cuentaInactivaSinClave()
    {
        core::ZUVwIniciarSesion *w = m->iniciar();
        // Another password: an ordinary failed attempt.
        P::entrar(w, "Carla", "otra");
        QVERIFY(m->mensajes().last().endsWith("(Intento No. 1 de 3)"));
        // Its own name: the password dialog, asking for no current password;
        // closed without a password, nothing happens and no attempt is counted.
        m->plataforma().mensajes.clear();
        QStringList campoActual;
        m->plataforma().alEjecutar = [&](QDialog &d) {
            campoActual << QString::number(d.findChild<QLineEdit *>("ItemText(1)")->isEnabled());
            return int(QDialog::Rejected);
        };
        P::entrar(w, "Carla", "carla");
        QCOMPARE(m->plataforma().dialogos, QStringList{"ZUVwContraseña"});
        QCOMPARE(campoActual, QStringList{"0"});
        QCOMPARE(w->ingresoIntentos(), 1);
        QVERIFY(m->mensajes().isEmpty());
        QVERIFY(m->cargadas.isEmpty());
        QVERIFY(w->isVisible());

        // A new password set in the dialog: the account signs in.
        m->plataforma().alEjecutar = [](QDialog &d) {
            for (const char *campo : {"ItemText(2)", "ItemText(3)"})
                d.findChild<QLineEdit *>(campo)->setText("nueva1");
            d.findChild<QPushButton *>("BotonAceptar")->click();
            return d.result();
        };
        P::entrar(w, "Carla", "CARLA", true, true);
        QCOMPARE(m->plataforma().dialogos, QStringList({"ZUVwContraseña", "ZUVwContraseña"}));
        QCOMPARE(m->mensajes(), QStringList{"La contraseña ha sido cambiada en completo éxito"});
        QCOMPARE(m->guardado("Carla", "Activo").toBool(), true);
        QVERIFY(data::Clave::verificar(m->guardado("Carla", "Contraseña").toString(), "NUEVA1") ==
                data::Clave::Verificacion::Correcta);
        QCOMPARE(m->cargadas, QStringList{"Carla"});
        QVERIFY(P::principalVisible());
        // The name typed as a first password is never remembered.
        QCOMPARE(core::Recordatorio::leerInicio().nombre, QString("Carla"));
        QCOMPARE(core::Recordatorio::leerInicio().contrasena, QString());
    }

    // An account stored without a password (NULL, or an empty text): only
    // its own name, trimmed and in any letter case, opens the dialog for a
    // first password, and only while the account is inactive; a part of the
    // name, a longer text or another account's name is an ordinary failed
    // attempt. Typed as a user types, the account picked with the mouse.
    void sinClaveSoloSuNombre_data()
    {
        QTest::addColumn<QVariant>("guardada");
        QTest::addColumn<bool>("activa");
        QTest::addColumn<QString>("tecleada");
        QTest::addColumn<bool>("dialogo");
        const QList<std::pair<const char *, bool>> parecidas = {
            {"Carla", true},   {"carla", true},   {"CARLA", true}, {" Carla ", true},
            {"C", false},      {"Carl", false},   {"arla", false}, {"Carlas", false},
            {"Carla1", false}, {"Car la", false}, {"Beto", false}, {"Administrador", false}};
        for (const bool nula : {true, false})
            for (const auto &[tecleada, dialogo] : parecidas)
                QTest::addRow("%s, \"%s\"", nula ? "NULL" : "vacía", tecleada)
                    << (nula ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QString("")))
                    << false << QString(tecleada) << dialogo;
        QTest::newRow("activa, NULL, su nombre")
            << QVariant(QMetaType(QMetaType::QString)) << true << "Carla" << false;
        QTest::newRow("activa, vacía, su nombre")
            << QVariant(QString("")) << true << "carla" << false;
    }
    void sinClaveSoloSuNombre()
    {
        QFETCH(QVariant, guardada);
        QFETCH(bool, activa);
        QFETCH(QString, tecleada);
        QFETCH(bool, dialogo);
        QVERIFY(m->ejecutar("UPDATE Usuarios SET Contraseña = ?, Activo = ? WHERE Nombre = ?",
                            {guardada, activa, "Carla"}));
        QCOMPARE(m->guardado("Carla", "Contraseña").isNull(), guardada.isNull());
        m->plataforma().alEjecutar = [](QDialog &) { return int(QDialog::Rejected); };
        core::ZUVwIniciarSesion *w = m->iniciar();
        entrarTecleando(w, "Carla", tecleada);
        QVERIFY(m->cargadas.isEmpty());
        if (dialogo) {
            QCOMPARE(m->plataforma().dialogos, QStringList{"ZUVwContraseña"});
            QCOMPARE(m->mensajes(), QStringList());
            QCOMPARE(w->ingresoIntentos(), 0);
            return;
        }
        QCOMPARE(m->plataforma().dialogos, QStringList());
        QCOMPARE(m->mensajes().size(), 1);
        QVERIFY2(m->mensajes().first().startsWith("La información suministrada no es correcta."),
                 qPrintable(m->mensajes().first()));
        QCOMPARE(w->ingresoIntentos(), 1);
        QCOMPARE(m->guardado("Carla", "Contraseña").isNull(), guardada.isNull());
    }

    void cuentaInactivaConClaveDada()
    {
        QVERIFY(m->ejecutar("UPDATE Usuarios SET Contraseña = ? WHERE Nombre = ?",
                            {data::Clave::hash("DADA1"), "Carla"}));
        core::ZUVwIniciarSesion *w = m->iniciar();
        // Its own name no longer opens it.
        P::entrar(w, "Carla", "carla");
        QVERIFY(m->mensajes().last().endsWith("(Intento No. 1 de 3)"));
        QVERIFY(m->plataforma().dialogos.isEmpty());

        // The given password: the change dialog, the current one filled and locked;
        // cancelled, nothing is loaded.
        m->plataforma().mensajes.clear();
        QStringList actual;
        m->plataforma().alEjecutar = [&](QDialog &d) {
            auto *e = d.findChild<QLineEdit *>("ItemText(1)");
            actual << QString::number(e->isEnabled()) + e->text();
            return int(QDialog::Rejected);
        };
        P::entrar(w, "Carla", "dada1");
        QCOMPARE(m->plataforma().dialogos, QStringList{"ZUVwContraseña"});
        QCOMPARE(actual, QStringList{"0dada1"});
        QVERIFY(m->cargadas.isEmpty());
        QVERIFY(!m->guardado("Carla", "Activo").toBool());

        m->plataforma().alEjecutar = [](QDialog &d) {
            for (const char *campo : {"ItemText(2)", "ItemText(3)"})
                d.findChild<QLineEdit *>(campo)->setText("propia1");
            d.findChild<QPushButton *>("BotonAceptar")->click();
            return d.result();
        };
        P::entrar(w, "Carla", "dada1", true, true);
        QCOMPARE(m->cargadas, QStringList{"Carla"});
        QVERIFY(m->guardado("Carla", "Activo").toBool());
        QCOMPARE(data::Clave::verificar(m->guardado("Carla", "Contraseña").toString(), "PROPIA1"),
                 data::Clave::Verificacion::Correcta);
        QCOMPARE(core::Recordatorio::leerInicio().contrasena, QString());
    }

    // The first password chosen at sign-in keeps the rule of every road: 4
    // to 10 characters, typed and accepted with Enter, never cut to fit.
    void largoDeLaPrimeraClave_data() { TecladoClave::tablaLargos(); }
    void largoDeLaPrimeraClave()
    {
        QFETCH(QString, clave);
        QFETCH(bool, aceptada);
        core::ZUVwIniciarSesion *w = m->iniciar();
        int resultado = -2;
        m->plataforma().alEjecutar = [&](QDialog &d) {
            resultado = TecladoClave::llenar(d, {clave, clave});
            return resultado;
        };
        P::entrar(w, "Carla", "carla");
        QCOMPARE(m->plataforma().dialogos, QStringList{"ZUVwContraseña"});
        QCOMPARE(resultado, int(aceptada ? QDialog::Accepted : QDialog::Rejected));
        if (aceptada) {
            QCOMPARE(m->mensajes(),
                     QStringList{"La contraseña ha sido cambiada en completo éxito"});
            QCOMPARE(m->cargadas, QStringList{"Carla"});
            QCOMPARE(data::Clave::verificar(m->guardado("Carla", "Contraseña").toString(), clave),
                     data::Clave::Verificacion::Correcta);
            return;
        }
        QCOMPARE(m->mensajes(), QStringList{core::kReglaContrasena});
        QVERIFY(m->cargadas.isEmpty());
        QVERIFY(w->isVisible());
        QVERIFY(m->guardado("Carla", "Contraseña").isNull());
        QVERIFY(!m->guardado("Carla", "Activo").toBool());
    }

    // The administrator sets Ana's password with F10 in the users window.
    void claveConF10(const QString &clave)
    {
        data::Sesion &s = data::sesion();
        s.ZUVGLvConexionDatos = m->clinica.cadenaDatos();
        s.ZUVGLvUsuarioNombre = "Administrador";
        s.ZUVGLvPermisoUsuariosAcceso = s.ZUVGLvPermisoUsuariosEditar = true;
        s.ZUVGLvPermisosEditables = true;
        m->plataforma().alEjecutar = [clave](QDialog &d) {
            return TecladoClave::llenar(d, {clave, clave});
        };
        {
            admin::APLwUsuarios u;
            u.proFormDatos_Mostrar("Nombre", "Ana Pérez");
            QTest::keyClick(&u, Qt::Key_F10);
        }
        QCOMPARE(m->plataforma().dialogos, QStringList{"DialogoClaveNueva"});
        m->plataforma().dialogos.clear();
        data::reiniciarSesion();
    }

    void claveLargaConF10NoCambiaNada()
    {
        claveConF10("abcdefghijk");
        QCOMPARE(m->mensajes(), QStringList{core::kReglaContrasena});
        m->plataforma().mensajes.clear();
        core::ZUVwIniciarSesion *w = m->iniciar();
        P::entrar(w, "Ana Pérez", "abcdefghijk");
        QVERIFY(m->mensajes().last().endsWith("(Intento No. 1 de 3)"));
        P::entrar(w, "Ana Pérez", "abcdefghij");
        QVERIFY(m->mensajes().last().endsWith("(Intento No. 2 de 3)"));
        // The old password still signs in, with no change asked.
        P::entrar(w, "Ana Pérez", "clave");
        QVERIFY(m->plataforma().dialogos.isEmpty());
        QCOMPARE(m->cargadas, QStringList{"Ana Pérez"});
    }

    void claveDeF10SeCambiaAlEntrar()
    {
        claveConF10("dada22");
        core::ZUVwIniciarSesion *w = m->iniciar();
        P::entrar(w, "Ana Pérez", "clave");
        QVERIFY(m->mensajes().last().endsWith("(Intento No. 1 de 3)"));
        // The given password opens the change dialog, the current one filled
        // and locked; the owner's own password lets the account in.
        m->plataforma().mensajes.clear();
        QString actual;
        m->plataforma().alEjecutar = [&](QDialog &d) {
            auto *e = d.findChild<QLineEdit *>("ItemText(1)");
            actual = QString::number(e->isEnabled()) + e->text();
            return TecladoClave::llenar(d, {"propia7", "propia7"});
        };
        P::entrar(w, "Ana Pérez", "dada22");
        QCOMPARE(m->plataforma().dialogos, QStringList{"ZUVwContraseña"});
        QCOMPARE(actual, QString("0dada22"));
        QCOMPARE(m->cargadas, QStringList{"Ana Pérez"});
        QVERIFY(m->guardado("Ana Pérez", "Activo").toBool());
        QCOMPARE(
            data::Clave::verificar(m->guardado("Ana Pérez", "Contraseña").toString(), "propia7"),
            data::Clave::Verificacion::Correcta);
    }

    // Every change a sign-in forces refuses the password the account had
    // (compared through its hash, in any letter case), or its name when it
    // had none: whoever gave it must not keep knowing it.
    // The change a sign-in forces (a first password, or one given by the
    // users window) is written on the account the sign-in checked, and the
    // session loaded is that account, by its identity (or, without one, by
    // every column read of it). Another workstation meanwhile renames it and
    // gives its name to a new account with rights of its own, only renames
    // it, or deletes it: while the dialog is open, or once the new password
    // is stored and before the session is loaded. Gone: nothing more is
    // written, the one gone-record message (no error window), and the
    // sign-in window again with the accounts as they now stand. Untouched,
    // or with a right changed (the later save wins), it signs in as her.
    // Made by another program of the family (as the fixture inserts her),
    // she has the identity the store gave her, and the account given her
    // name is inserted so too: another all the same.
    void cambioObligadoSobreCuentaCambiada_data()
    {
        QTest::addColumn<bool>("dada");      // a password given, else none yet
        QTest::addColumn<bool>("identidad"); // made by this program, else by another
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("trasGuardar"); // after the new password is stored
        const char *cambios[] = {"ninguno",    "un permiso", "renombrada y otra con su nombre",
                                 "renombrada", "eliminada",  "sin acceso"};
        for (const bool dada : {false, true}) {
            const char *camino = dada ? "contraseña dada" : "sin contraseña";
            for (const bool identidad : {true, false})
                for (const char *cambio : cambios)
                    QTest::addRow("%s, %s, %s", camino,
                                  identidad ? "con identidad" : "sin identidad", cambio)
                        << dada << identidad << QString(cambio) << false;
            for (const char *cambio :
                 {"renombrada y otra con su nombre", "eliminada", "sin acceso"})
                QTest::addRow("%s, %s tras guardar", camino, cambio)
                    << dada << true << QString(cambio) << true;
        }
    }
    void cambioObligadoSobreCuentaCambiada()
    {
        QFETCH(bool, dada);
        QFETCH(bool, identidad);
        QFETCH(QString, cambio);
        QFETCH(bool, trasGuardar);
        const QString suya =
            identidad ? data::nuevaIdentidadCuenta() : m->guardado("Carla", "Identidad").toString();
        QVERIFY(m->ejecutar(
            "UPDATE Usuarios SET Contraseña = ?, Identidad = ? WHERE Nombre = ?",
            {dada ? QVariant(data::Clave::hash("DADA1")) : QVariant(QMetaType(QMetaType::QString)),
             suya, "Carla"}));
        const bool sigue = cambio == "ninguno" || cambio == "un permiso";
        core::ZUVwIniciarSesion *w = m->iniciar();
        const int errores = int(m->clinica.erroresMostrados().size());
        QStringList antes;
        int resultado = -2;
        m->plataforma().alEjecutar = [&](QDialog &d) {
            if (!trasGuardar) {
                if (!cambiarCarla(cambio, !identidad))
                    return -3;
                antes = cuentas();
            }
            resultado = TecladoClave::llenar(d, {"nueva1", "nueva1"});
            if (trasGuardar) {
                if (!cambiarCarla(cambio, !identidad))
                    return -3;
                antes = cuentas();
            }
            return resultado;
        };
        entrarTecleando(w, "Carla", dada ? "dada1" : "carla");
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m->plataforma().dialogos, QStringList{"ZUVwContraseña"});
        QCOMPARE(int(m->clinica.erroresMostrados().size()), errores);
        QCOMPARE(w->ingresoIntentos(), 0);
        const QString exito = "La contraseña ha sido cambiada en completo éxito";
        if (sigue) {
            QCOMPARE(resultado, int(QDialog::Accepted));
            QCOMPARE(m->mensajes(), QStringList{exito});
            QCOMPARE(m->cargadas, QStringList{"Carla"});
            const data::Sesion &s = data::sesion();
            QCOMPARE(s.cuentaLeida.value("Identidad").toString(), suya);
            QCOMPARE(s.ZUVGLvPermisoUsuariosCrear, cambio == "un permiso");
            QVERIFY(m->guardado("Carla", "Activo").toBool());
            QCOMPARE(
                data::Clave::verificar(m->guardado("Carla", "Contraseña").toString(), "nueva1"),
                data::Clave::Verificacion::Correcta);
            return;
        }
        // Nothing written on whoever carries her name now, nobody signed in.
        QCOMPARE(resultado, int(trasGuardar ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(cuentas(), antes);
        const QString ausente = core::textoRegistroAusente("la cuenta 'Carla'");
        QCOMPARE(m->mensajes(), trasGuardar ? QStringList({exito, ausente}) : QStringList{ausente});
        QVERIFY(m->cargadas.isEmpty());
        QTRY_COMPARE(P::principales(), 0);
        QCOMPARE(data::sesion().ZUVGLvUsuarioNombre, QString());
        // The sign-in again, with the list as it stands.
        QVERIFY(w->isVisible());
        QVERIFY(P::panelVisible(w, "mContraseña_Frame"));
        QVERIFY(!w->estado().startsWith("¡Oh oh!"));
        QStringList listadas{"Ana Pérez"};
        if (cambio.startsWith("renombrada"))
            listadas << (cambio == "renombrada" ? QStringList{"Carla Ruiz"}
                                                : QStringList{"Carla", "Carla Ruiz"});
        QCOMPARE(P::filas(w), listadas);
        // Stored before she was renamed or lost the access, the new password
        // is hers.
        if (trasGuardar && cambio != "eliminada")
            QCOMPARE(data::Clave::verificar(
                         m->guardado(cambio == "sin acceso" ? "Carla" : "Carla Ruiz", "Contraseña")
                             .toString(),
                         "nueva1"),
                     data::Clave::Verificacion::Correcta);
    }

    // An account listed, then renamed or deleted elsewhere: asking for its
    // hint, or signing in with it, says it is gone (the one message, no
    // error window, no attempt counted) and lists the accounts again as they
    // stand. Still there, both go on as ever.
    void cuentaListadaAusente_data()
    {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("cambio");
        for (const char *accion : {"frase", "entrar"})
            for (const char *cambio : {"ninguno", "renombrada", "eliminada"})
                QTest::addRow("%s, %s", accion, cambio) << QString(accion) << QString(cambio);
        // Listed while she had the access to this program: it signs in no more.
        QTest::newRow("entrar, sin acceso") << "entrar"
                                            << "sin acceso";
    }
    void cuentaListadaAusente()
    {
        QFETCH(QString, accion);
        QFETCH(QString, cambio);
        const OtraEstacion otra(m->clinica.cadenaDatos());
        QVERIFY(m->ejecutar("UPDATE Usuarios SET Frase = ? WHERE Nombre = ?",
                            {"Mi Perro", "Ana Pérez"}));
        core::ZUVwIniciarSesion *w = m->iniciar();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QString suya = " WHERE Nombre = 'Ana Pérez'";
        if (cambio == "renombrada")
            QVERIFY(otra.cambiar("UPDATE Usuarios SET Nombre = 'Ana Ruiz'" + suya));
        else if (cambio == "eliminada")
            QVERIFY(otra.cambiar("DELETE FROM Usuarios" + suya));
        else if (cambio == "sin acceso")
            QVERIFY(otra.cambiar("UPDATE Usuarios SET AccesoKX = ?" + suya, {false}));
        const int errores = int(m->clinica.erroresMostrados().size());
        QLabel *frase = P::hijo<QLabel>(w, "mContraseña_Label1");
        if (accion == "frase") {
            elegirCuenta(w, "Ana Pérez");
            QTest::mousePress(frase, Qt::LeftButton, {}, frase->rect().center());
            QTest::mouseRelease(frase, Qt::LeftButton, {}, frase->rect().center());
        } else {
            entrarTecleando(w, "Ana Pérez", "clave");
        }
        QCOMPARE(int(m->clinica.erroresMostrados().size()), errores);
        QCOMPARE(w->ingresoIntentos(), 0);
        if (cambio == "ninguno") {
            QVERIFY(m->mensajes().isEmpty());
            if (accion == "entrar")
                QCOMPARE(m->cargadas, QStringList{"Ana Pérez"});
            return;
        }
        QCOMPARE(m->mensajes(), QStringList{core::textoRegistroAusente("la cuenta 'Ana Pérez'")});
        QVERIFY(m->cargadas.isEmpty());
        QVERIFY(P::panelVisible(w, "mContraseña_Frame"));
        QCOMPARE(P::filas(w), cambio == "renombrada" ? QStringList({"Ana Ruiz", "Carla"})
                                                     : QStringList{"Carla"});
        QCOMPARE(P::seleccionada(w), QString());
    }

    // An ordinary sign-in (the password typed) whose account another
    // workstation changes after the check and before the session is loaded:
    // the session loads the account checked, as it now stands (a right
    // changed there: the later save wins), and none once it is gone
    // (renamed, deleted, its access taken away, another given its name, by
    // this program or by another of the family): the one gone-record
    // message, no error window, and the accounts as they now stand.
    void cuentaCambiadaAntesDeCargar_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("deOtroPrograma");
        for (const char *cambio : {"ninguno", "un permiso", "renombrada", "eliminada", "sin acceso",
                                   "renombrada y otra con su nombre"})
            QTest::newRow(cambio) << QString(cambio) << false;
        QTest::newRow("renombrada y otra con su nombre, de otro programa")
            << "renombrada y otra con su nombre" << true;
    }
    void cuentaCambiadaAntesDeCargar()
    {
        QFETCH(QString, cambio);
        QFETCH(bool, deOtroPrograma);
        const QString ana = "Ana Pérez";
        QVERIFY(m->ejecutar("UPDATE Usuarios SET ZUVpermisosUsuarios = ? WHERE Nombre = ?",
                            {"0;0;0;0;0", ana}));
        core::ZUVwIniciarSesion *w = m->iniciar();
        const int errores = int(m->clinica.erroresMostrados().size());
        int cambios = 0;
        QStringList antes;
        QObject guardia;
        connect(w, &core::ZUVwIniciarSesion::estadoCambiado, &guardia, [&](const QString &t) {
            // Checked already; the session not yet loaded.
            if (t != "Cargando datos...")
                return;
            cambios += cambiarCuenta(ana, cambio, deOtroPrograma) ? 1 : 100;
            antes = cuentas();
        });
        entrarTecleando(w, ana, "clave");
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(cambios, 1);
        QCOMPARE(int(m->clinica.erroresMostrados().size()), errores);
        if (cambio == "ninguno" || cambio == "un permiso") {
            QVERIFY(m->mensajes().isEmpty());
            QCOMPARE(m->cargadas, QStringList{ana});
            QCOMPARE(data::sesion().ZUVGLvPermisoUsuariosCrear, cambio == "un permiso");
            return;
        }
        QCOMPARE(m->mensajes(), QStringList{core::textoRegistroAusente("la cuenta 'Ana Pérez'")});
        QVERIFY(m->cargadas.isEmpty());
        QCOMPARE(cuentas(), antes);
        QTRY_COMPARE(P::principales(), 0);
        QCOMPARE(data::sesion().ZUVGLvUsuarioNombre, QString());
        QVERIFY(P::panelVisible(w, "mContraseña_Frame"));
        QStringList listadas;
        if (cambio.startsWith("renombrada"))
            listadas << (cambio == "renombrada" ? QStringList{"Ana Pérez Ruiz"}
                                                : QStringList{ana, "Ana Pérez Ruiz"});
        QCOMPARE(P::filas(w), listadas << "Carla");
    }

    // Ordinary accounts keep working, whoever made them: an ordinary sign-in
    // loads each, holding it by the identity it has, and the preference the
    // main window writes back when it is closed reaches its row. The
    // program's own (as the users window inserts it), one inserted by hand
    // with an identity of its own, one another program of the family
    // inserted (the store gave it one), the built-in administrator.
    void cuentasComunes_data()
    {
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QString>("clave");
        QTest::newRow("del programa") << "Ana Pérez"
                                      << "clave";
        QTest::newRow("con identidad escrita a mano") << "Gema"
                                                      << "gema1";
        QTest::newRow("de otro programa") << "Hugo"
                                          << "hugo1";
        QTest::newRow("administrador") << "Administrador" << ClinicaPrueba::claveAdministrador();
    }
    void cuentasComunes()
    {
        QFETCH(QString, cuenta);
        QFETCH(QString, clave);
        const QString propia = data::nuevaIdentidadCuenta();
        if (cuenta == "Gema")
            QVERIFY(m->ejecutar("INSERT INTO Usuarios (Nombre, Contraseña, Activo, AccesoKX, "
                                "Identidad) VALUES (?, ?, ?, ?, ?)",
                                {cuenta, data::Clave::hash(clave), true, true, propia}));
        if (cuenta == "Hugo")
            QVERIFY(m->ejecutar("INSERT INTO Usuarios (Nombre, Contraseña, Activo, AccesoKX, "
                                "AccesoMV, AccesoTD) VALUES (?, ?, ?, ?, ?, ?)",
                                {cuenta, data::Clave::hash(clave), true, true, true, false}));
        const QString suya = m->guardado(cuenta, "Identidad").toString();
        QCOMPARE(suya.size(), 32);
        if (cuenta == "Gema")
            QCOMPARE(suya, propia);
        QVERIFY(!m->guardado(cuenta, "KXpreferenciaPrescripcionesImpCentro").toBool());

        core::ZUVwIniciarSesion *w = m->iniciar();
        if (cuenta == "Administrador") {
            tecla(w, Qt::Key_F10);
            P::entrar(w, QString(), clave);
        } else {
            entrarTecleando(w, cuenta, clave);
        }
        QVERIFY(m->mensajes().isEmpty());
        QCOMPARE(m->cargadas, QStringList{cuenta});
        QCOMPARE(data::sesion().cuentaLeida.value("Identidad").toString(), suya);

        data::sesion().ZUVGLvPrefPrescripcionesImpCentro = true;
        QWidget *principal = P::principalActiva();
        QVERIFY(principal);
        principal->close();
        QVERIFY(m->terminado());
        QVERIFY(m->guardado(cuenta, "KXpreferenciaPrescripcionesImpCentro").toBool());
    }

    // The options window of a session finds its account gone: renamed by
    // another workstation and its name given to another account (made by
    // this program or by another of the family), or deleted; when it opens,
    // or on "Aceptar". Told once, with no error window, nothing stored on any
    // account; the window closes and the session ends: its main window goes,
    // and the sign-in shows the accounts as they now stand, where an account
    // signs in again.
    void opcionesSinCuentaTerminanLaSesion_data()
    {
        QTest::addColumn<QString>("cuando");
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("deOtroPrograma");
        for (const char *cuando : {"al aceptar", "al abrir"}) {
            QTest::addRow("%s, renombrada y otra con su nombre", cuando)
                << QString(cuando) << "renombrada y otra con su nombre" << false;
            QTest::addRow("%s, renombrada y otra con su nombre, de otro programa", cuando)
                << QString(cuando) << "renombrada y otra con su nombre" << true;
            QTest::addRow("%s, eliminada", cuando) << QString(cuando) << "eliminada" << false;
        }
    }
    void opcionesSinCuentaTerminanLaSesion()
    {
        QFETCH(QString, cuando);
        QFETCH(QString, cambio);
        QFETCH(bool, deOtroPrograma);
        const QString ana = "Ana Pérez";
        // What "Aceptar" asks to be filled.
        QVERIFY(m->ejecutar("UPDATE Usuarios SET KXpreferenciaDCFirmaL1 = ? WHERE Nombre = ?",
                            {"Dra. Ana", ana}));
        QVERIFY(
            m->ejecutar("UPDATE OpcionesZUV SET UbicacionZUVDatos = ?", {m->clinica.programa()}));
        core::ZUVwIniciarSesion *w = m->iniciar();
        entrarTecleando(w, ana, "clave");
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m->cargadas, QStringList{ana});
        QWidget *principal = P::principalActiva();
        QVERIFY(principal);
        const int errores = int(m->clinica.erroresMostrados().size());
        if (cuando == "al abrir")
            QVERIFY(cambiarCuenta(ana, cambio, deOtroPrograma));
        QStringList antes = cuentas();
        bool aceptada = false;
        m->plataforma().alEjecutar = [&](QDialog &d) {
            auto *opciones = qobject_cast<admin::APLwOpciones *>(&d);
            if (!opciones)
                return int(QDialog::Rejected);
            d.show();
            d.activateWindow();
            if (!QTest::qWaitFor([opciones] { return opciones->activado(); }))
                return -3;
            if (cuando == "al aceptar") {
                if (!d.isVisible() || !cambiarCuenta(ana, cambio, deOtroPrograma))
                    return -4;
                antes = cuentas();
                clicComoPersona(opciones->findChild<QWidget *>("BotonAceptar"));
                aceptada = true;
            }
            return d.result();
        };
        QTest::keyClick(principal, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(m->plataforma().dialogos, QStringList{"APLwOpciones"});
        QCOMPARE(aceptada, cuando == "al aceptar");
        QCOMPARE(m->mensajes(), QStringList{core::textoRegistroAusente("la cuenta 'Ana Pérez'")});
        QCOMPARE(int(m->clinica.erroresMostrados().size()), errores);
        QTRY_COMPARE(P::principales(), 0);
        QCOMPARE(cuentas(), antes);
        QVERIFY(!m->terminado());
        QCOMPARE(data::sesion().ZUVGLvUsuarioNombre, QString());
        core::ZUVwIniciarSesion *otra = m->inicioTrasSesion();
        QVERIFY(otra);
        QVERIFY(P::panelVisible(otra, "mContraseña_Frame"));
        QCOMPARE(P::seleccionada(otra), QString());
        const QStringList listadas = cambio == "eliminada"
                                         ? QStringList{"Carla"}
                                         : QStringList{ana, "Ana Pérez Ruiz", "Carla"};
        QCOMPARE(P::filas(otra), listadas);
        if (cambio == "eliminada")
            return;
        entrarTecleando(otra, "Ana Pérez Ruiz", "clave");
        QTRY_VERIFY(P::principalVisible());
        QCOMPARE(data::sesion().ZUVGLvUsuarioNombre, QString("Ana Pérez Ruiz"));
    }

    void cambioObligadoNoAceptaLaMisma_data()
    {
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QString>("dada");  // "" : none, the name signs in; "F10": set there
        QTest::addColumn<QString>("misma"); // typed as the new one
        QTest::newRow("cuenta nueva") << "Carla"
                                      << "DADA1"
                                      << "dada1";
        QTest::newRow("tras F10") << "Ana Pérez"
                                  << "F10"
                                  << "DADA22";
        QTest::newRow("sin contraseña, su nombre") << "Carla"
                                                   << ""
                                                   << "CARLA";
    }
    void cambioObligadoNoAceptaLaMisma()
    {
        QFETCH(QString, cuenta);
        QFETCH(QString, dada);
        QFETCH(QString, misma);
        QString entrada = dada;
        if (dada == "F10") {
            entrada = "dada22";
            claveConF10(entrada);
        } else if (dada.isEmpty()) {
            entrada = cuenta.toLower();
        } else {
            QVERIFY(m->ejecutar("UPDATE Usuarios SET Contraseña = ? WHERE Nombre = ?",
                                {data::Clave::hash(dada), cuenta}));
        }
        const QVariant antes = m->guardado(cuenta, "Contraseña");
        core::ZUVwIniciarSesion *w = m->iniciar();
        m->plataforma().mensajes.clear();
        int resultado = -2;
        m->plataforma().alEjecutar = [&](QDialog &d) {
            resultado = TecladoClave::llenar(d, {misma, misma});
            return resultado;
        };
        P::entrar(w, cuenta, entrada);
        QCOMPARE(m->plataforma().dialogos, QStringList{"ZUVwContraseña"});
        QCOMPARE(resultado, int(QDialog::Rejected));
        QCOMPARE(m->mensajes(), QStringList{"¡Oh oh! la contraseña nueva debe ser distinta de la "
                                            "que tenías, inténtalo de nuevo"});
        QCOMPARE(m->plataforma().mensajes.first().mensaje.icono, IconoMensaje::Exclamacion);
        QVERIFY(m->cargadas.isEmpty());
        QCOMPARE(m->guardado(cuenta, "Contraseña"), antes);
        QVERIFY(!m->guardado(cuenta, "Activo").toBool());

        // Another one lets the account in.
        m->plataforma().mensajes.clear();
        m->plataforma().alEjecutar = [&](QDialog &d) {
            return TecladoClave::llenar(d, {"otra77", "otra77"});
        };
        P::entrar(w, cuenta, entrada);
        QCOMPARE(m->cargadas, QStringList{cuenta});
        QCOMPARE(data::Clave::verificar(m->guardado(cuenta, "Contraseña").toString(), "otra77"),
                 data::Clave::Verificacion::Correcta);
    }

    void nombreConComilla()
    {
        QVERIFY(m->clinica.agregarUsuario("O'Neil", "IRLANDA"));
        core::ZUVwIniciarSesion *w = m->iniciar();
        QVERIFY(P::filas(w).contains("O'Neil"));
        P::entrar(w, "O'Neil", "irlanda");
        QCOMPARE(m->cargadas, QStringList{"O'Neil"});
    }

    void almacenInalcanzable()
    {
        QVERIFY(m->clinica.eliminarAlmacen());
        const QByteArray antes = registro();
        core::ZUVwIniciarSesion *w = m->iniciar();
        QVERIFY(P::panelVisible(w, "mConectarEr_Frame"));
        QVERIFY(!P::panelVisible(w, "mContraseña_Frame"));
        const QString detalle = P::hijo<QPlainTextEdit>(w, "mConectarEr_Text2")->toPlainText();
        QVERIFY(detalle.contains("\n\nNúmero : "));
        QVERIFY(detalle.contains("\nFuente  : "));
        QVERIFY(detalle.contains(m->clinica.nombreAlmacen()));
        QVERIFY(w->estado().startsWith("¡Oh oh! la conexión parece no estar funcinando bien"));
        QVERIFY(w->estado().endsWith("[Presione ESC para salir]"));
        QCOMPARE(registro(), antes);
        // Esc ends the program at once.
        QTest::keyClick(P::hijo<QWidget>(w, "mConectarEr_Text2"), Qt::Key_Escape);
        QCOMPARE(m->plataforma().terminaciones, QList<int>{0});
    }

    // The server's words quote the settings whole: a server's name of ten
    // million characters in Conexiones.ini made the connection panel lay out
    // as many, and the window stayed blank for minutes. The panel shows
    // their start on one line, as the error window does; an ordinary name
    // is shown whole.
    void errorDeConexionConAjusteLargo_data()
    {
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<bool>("entero");
        QTest::newRow("diez millones") << QString(10'000'000, 'a') << false;
        QTest::newRow("corriente") << QString("servidor-que-no-existe.invalid") << true;
    }
    void errorDeConexionConAjusteLargo()
    {
        QFETCH(QString, servidor);
        QFETCH(bool, entero);
        QFile ini(data::Conexiones::rutaIni());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray antes = ini.readAll();
        ini.close();
        const auto restaurar = qScopeGuard([&] {
            QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(ini.write(antes), antes.size());
            ini.close();
        });
        QString error;
        QVERIFY2(data::Conexiones::fijarValores(data::Conexiones::kFuenteDatos,
                                                {{"Driver", "QPSQL"},
                                                 {"Servidor", servidor},
                                                 {"Puerto", "1"},
                                                 {"BaseDatos", "x"},
                                                 {"Usuario", "u"}},
                                                &error),
                 qPrintable(error));
        // A server's section keeps no store file's line, as a clinic moves it.
        QStringList lineas;
        QVERIFY(data::Texto::leerLineas(data::Conexiones::rutaIni(), lineas));
        int i = int(lineas.indexOf(QString("[%1]").arg(data::Conexiones::kFuenteDatos))) + 1;
        QVERIFY(i > 0);
        while (i < lineas.size() && !lineas.at(i).startsWith('[')) {
            if (lineas.at(i).startsWith("Archivo="))
                lineas.removeAt(i);
            else
                ++i;
        }
        QVERIFY(data::Texto::escribirLineas(data::Conexiones::rutaIni(), lineas,
                                            data::Texto::Respaldo::Utf8, true)
                    .ok);
        core::ZUVwIniciarSesion *w = m->iniciar();
        QVERIFY(P::panelVisible(w, "mConectarEr_Frame"));
        const QString detalle = P::hijo<QPlainTextEdit>(w, "mConectarEr_Text2")->toPlainText();
        QVERIFY2(detalle.contains(servidor.left(200)), qPrintable(detalle.left(300)));
        QCOMPARE(detalle.contains(servidor), entero);
        QVERIFY2(detalle.size() < 5000, qPrintable(QString::number(detalle.size())));
        QVERIFY(detalle.contains("\n\nNúmero : "));
    }

    void recordarSoloNombre()
    {
        core::ZUVwIniciarSesion *w = m->iniciar();
        P::entrar(w, "Ana Pérez", "clave", true, false);
        QVERIFY(m->estados.contains("Guardando información de inicio de sesión..."));
        QVERIFY(core::Recordatorio::existeInicio());

        core::ZUVwIniciarSesion *otra = m->iniciar();
        QVERIFY(P::panelVisible(otra, "mContraseña_Frame"));
        QCOMPARE(P::seleccionada(otra), QString("Ana Pérez"));
        QVERIFY(P::hijo<QCheckBox>(otra, "mContraseña_Check1")->isChecked());
        QVERIFY(!P::hijo<QCheckBox>(otra, "mContraseña_Check2")->isChecked());
        QCOMPARE(m->cargadas.size(), 1);
    }

    void recordarNombreYClave()
    {
        core::ZUVwIniciarSesion *w = m->iniciar();
        P::entrar(w, "Ana Pérez", " Clave ", true, true);
        const QString ruta = core::Recordatorio::rutaInicio();
        QVERIFY(ruta.startsWith(m->clinica.usuario()));
        QVERIFY(!QFile::exists(m->clinica.programa() + "IS.zuvis"));
        QCOMPARE(QFile::permissions(ruta),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray contenido = f.readAll();
        QVERIFY(!contenido.contains("Ana"));
        QVERIFY(!contenido.toUpper().contains("CLAVE"));
        QCOMPARE(core::Recordatorio::leerInicio().contrasena, QString("Clave"));

        m->estados.clear();
        core::ZUVwIniciarSesion *otra = m->iniciar();
        QVERIFY(m->estados.contains("Iniciando sesión de Ana Pérez..."));
        QVERIFY(!m->estados.contains("Cargando cuentas de acceso..."));
        QCOMPARE(m->cargadas, QStringList({"Ana Pérez", "Ana Pérez"}));
        QVERIFY(!otra->isVisible());
        QVERIFY(P::principalVisible());
        QCOMPARE(P::principales(), 2);
    }

    void recordadaConClaveCambiada()
    {
        QVERIFY(core::Recordatorio::guardarInicio("Ana Pérez", "vieja").ok);
        core::ZUVwIniciarSesion *w = m->iniciar();
        QCOMPARE(m->mensajes().size(), 1);
        QVERIFY(m->mensajes().last().endsWith("(Intento No. 1 de 3)"));
        QVERIFY(P::panelVisible(w, "mContraseña_Frame"));
        QCOMPARE(P::seleccionada(w), QString());
        QCOMPARE(w->ingresoIntentos(), 1);
    }

    void ambasSinMarcarBorranElArchivo()
    {
        QVERIFY(core::Recordatorio::guardarInicio("Ana Pérez", QString()).ok);
        core::ZUVwIniciarSesion *w = m->iniciar();
        P::entrar(w, "Ana Pérez", "clave", false, false);
        QCOMPARE(m->cargadas, QStringList{"Ana Pérez"});
        QVERIFY(!core::Recordatorio::existeInicio());
    }

    void casillasRecordar()
    {
        core::ZUVwIniciarSesion *w = m->iniciar();
        auto *nombre = P::hijo<QCheckBox>(w, "mContraseña_Check1");
        auto *clave = P::hijo<QCheckBox>(w, "mContraseña_Check2");
        QCOMPARE(nombre->text(), QString("Recordar nombre de &usuario"));
        QCOMPARE(clave->text(), QString("Recordar &contraseña e iniciar inmediatamente"));
        clave->click();
        QVERIFY(clave->isChecked() && nombre->isChecked());
        nombre->click();
        QVERIFY(!clave->isChecked() && !nombre->isChecked());
    }

    void frasePista()
    {
        QVERIFY(m->ejecutar("UPDATE Usuarios SET Frase = ? WHERE Nombre = ?",
                            {"Mi Perro", "Ana Pérez"}));
        core::ZUVwIniciarSesion *w = m->iniciar();
        QLabel *frase = P::hijo<QLabel>(w, "mContraseña_Label1");
        QTest::mousePress(frase, Qt::LeftButton);
        QCOMPARE(frase->text(), QString("Frase para recuperar contraseña...")); // no selection
        P::lista(w)->selectRow(0);
        QTest::mousePress(frase, Qt::LeftButton);
        QCOMPARE(frase->text(), QString("Mi Perro"));
        QTest::mouseRelease(frase, Qt::LeftButton);
        QCOMPARE(frase->text(), QString("Frase para recuperar contraseña..."));
        P::lista(w)->selectRow(1); // Carla: NULL phrase
        QTest::mousePress(frase, Qt::LeftButton);
        QCOMPARE(frase->text(), QString());
    }

    void apostrofeDescartado()
    {
        core::ZUVwIniciarSesion *w = m->iniciar();
        auto *clave = P::hijo<QLineEdit>(w, "mContraseña_Text1");
        QTest::keyClicks(clave, "a'b'");
        QCOMPARE(clave->text(), QString("ab"));
    }

    void lineaComandoSinRecordar()
    {
        QVERIFY(m->clinica.agregarPaciente("1001", "Luis Gómez", "123"));
        core::ZUVwIniciarSesion *w = m->iniciar(QString::fromUtf8("LC_T5¶Ana Pérez¶Luis Gómez"));
        QVERIFY(P::panelVisible(w, "mContraseña_Frame"));
        QCOMPARE(P::seleccionada(w), QString("Ana Pérez"));
        QVERIFY(!P::hijo<QCheckBox>(w, "mContraseña_Check1")->isChecked());
        QVERIFY(m->cargadas.isEmpty());
        QCOMPARE(data::sesion().ZUVGLvPacienteNombre, QString()); // not before the sign-in
        // The first word of the name is not a password.
        P::entrar(w, "Ana Pérez", "Ana");
        QVERIFY(m->cargadas.isEmpty());
        P::entrar(w, "Ana Pérez", "clave");
        QCOMPARE(m->cargadas, QStringList{"Ana Pérez"});
        QCOMPARE(data::sesion().ZUVGLvPacienteNombre, QString("Luis Gómez"));
        QCOMPARE(data::sesion().ZUVGLvPacienteNoHistoria, QString("1001"));
    }

    void lineaComandoConRecordar()
    {
        QVERIFY(m->clinica.agregarPaciente("1001", "Luis Gómez", "123"));
        QVERIFY(core::Recordatorio::guardarInicio("Ana Pérez", "clave").ok);
        core::ZUVwIniciarSesion *w = m->iniciar(QString::fromUtf8("LC_T5¶Ana Pérez¶Luis Gómez"));
        QCOMPARE(m->cargadas, QStringList{"Ana Pérez"});
        QCOMPARE(data::sesion().ZUVGLvPacienteNombre, QString("Luis Gómez"));
        QCOMPARE(data::sesion().ZUVGLvPacienteNoHistoria, QString("1001"));
        QVERIFY(!w->isVisible());
        QVERIFY(P::principalVisible());
    }

    // The names are used exactly as split at the pilcrow: a blank is part of
    // the name, never trimmed away.
    void lineaComandoNombresExactos_data()
    {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QStringList>("cargadas");
        QTest::addColumn<QString>("historia"); // of the patient opened
        QTest::addColumn<QString>("paciente");
        QTest::newRow("cuenta con blanco al final")
            << QString::fromUtf8("LC_T5¶Ana Pérez ¶Luis Gómez") << QStringList() << QString()
            << QString();
        QTest::newRow("cuenta con blanco delante")
            << QString::fromUtf8("LC_T5¶ Ana Pérez¶Luis Gómez") << QStringList() << QString()
            << QString();
        QTest::newRow("paciente con blanco al final")
            << QString::fromUtf8("LC_T5¶Ana Pérez¶Luis Gómez ") << QStringList{"Ana Pérez"}
            << QString("1002") << QString("Luis Gómez ");
        QTest::newRow("paciente exacto")
            << QString::fromUtf8("LC_T5¶Ana Pérez¶Luis Gómez") << QStringList{"Ana Pérez"}
            << QString("1001") << QString("Luis Gómez");
    }
    void lineaComandoNombresExactos()
    {
        QFETCH(QString, linea);
        QFETCH(QStringList, cargadas);
        QFETCH(QString, historia);
        QFETCH(QString, paciente);
        QVERIFY(m->clinica.agregarPaciente("1001", "Luis Gómez", "123"));
        QVERIFY(m->clinica.agregarPaciente("1002", "Luis Gómez ", "456"));
        QVERIFY(core::Recordatorio::guardarInicio("Ana Pérez", "clave").ok);
        core::ZUVwIniciarSesion *w = m->iniciar(linea);
        QCOMPARE(m->cargadas, cargadas);
        QCOMPARE(data::sesion().ZUVGLvPacienteNoHistoria, historia);
        QCOMPARE(data::sesion().ZUVGLvPacienteNombre, paciente);
        if (cargadas.isEmpty()) {
            // No account bears that name: the list opens with nothing selected.
            QVERIFY(P::panelVisible(w, "mContraseña_Frame"));
            QCOMPARE(P::seleccionada(w), QString());
        }
    }

    void lineaComandoOtraCuentaRecordada()
    {
        QVERIFY(m->clinica.agregarUsuario("Beatriz", "OTRA1"));
        QVERIFY(core::Recordatorio::guardarInicio("Beatriz", "otra1").ok);
        core::ZUVwIniciarSesion *w = m->iniciar(QString::fromUtf8("LC_T5¶Ana Pérez¶Luis Gómez"));
        QVERIFY(m->cargadas.isEmpty());
        QCOMPARE(P::seleccionada(w), QString("Ana Pérez"));
    }

    void cabeceraEnMinusculasEsInicioComun()
    {
        core::ZUVwIniciarSesion *w = m->iniciar("lc_t1");
        QVERIFY(P::panelVisible(w, "mContraseña_Frame"));
        QVERIFY(m->estados.contains("Estableciendo conexion de datos..."));
    }

    void recordadaSinAcceso()
    {
        QVERIFY(core::Recordatorio::guardarInicio("Beto", "beto1").ok);
        core::ZUVwIniciarSesion *w = m->iniciar();
        QCOMPARE(m->mensajes().size(), 1);
        QVERIFY(m->mensajes().last().startsWith(
            "El usuario 'Beto' ha establecido el inicio de sesión de manera automática. Sin "
            "embargo no tiene autorización para acceder a esta aplicación."));
        QCOMPARE(m->iconos().last(), IconoMensaje::Critico);
        QVERIFY(P::panelVisible(w, "mContraseña_Frame"));
        QCOMPARE(w->ingresoIntentos(), 0);
    }

    void ventanaTeclasYSalir()
    {
        core::ZUVwIniciarSesion *w = m->iniciar();
        QCOMPARE(w->size(), QSize(908, 437)); // 13620 x 6555 twips
        tecla(w, Qt::Key_F1);
        // Help through the launcher, over the window's whole rectangle.
        QCOMPARE(m->plataforma().dialogos, QStringList{"ZUVwAyudas"});
        QCOMPARE(data::sesion().ZUVGLvVentanaModalCodigo, 1);
        const QRect r = w->frameGeometry();
        QCOMPARE(data::sesion().ZUVGLvVentanaModalArea,
                 core::areaTexto(r.x() * 15, r.y() * 15, r.width() * 15, r.height() * 15));
        P::hijo<QPushButton>(w, "BotonSalirAplicacion(0)")->click();
        QVERIFY(!w->isVisible());
        QVERIFY(m->cargadas.isEmpty());
        QVERIFY(m->plataforma().terminaciones.isEmpty());
    }

    // F1 anywhere on the sign-in window, whichever panel shows, opens the
    // help window once through the launcher.
    void f1AbreLaAyuda_data()
    {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<bool>("sinAlmacen");
        QTest::addColumn<QString>("control"); // "" the window itself
        QTest::newRow("cuentas, contraseña") << QString() << false << "mContraseña_Text1";
        QTest::newRow("cuentas, lista") << QString() << false << "mContraseña_Listview1";
        QTest::newRow("cuentas, ventana") << QString() << false << "";
        QTest::newRow("falla de conexión") << QString() << true << "mConectarEr_Text2";
        QTest::newRow("respaldo") << "LC_T1" << false << "mAccesoR_Desc2";
    }
    void f1AbreLaAyuda()
    {
        QFETCH(QString, linea);
        QFETCH(bool, sinAlmacen);
        QFETCH(QString, control);
        if (sinAlmacen)
            QVERIFY(m->clinica.eliminarAlmacen());
        core::ZUVwIniciarSesion *w = m->iniciar(linea);
        QWidget *destino = control.isEmpty() ? w : P::hijo<QWidget>(w, control);
        QVERIFY(destino && destino->isVisible());
        QTest::keyClick(destino, Qt::Key_F1);
        QCOMPARE(m->plataforma().dialogos, QStringList{"ZUVwAyudas"});
        QCOMPARE(data::sesion().ZUVGLvVentanaModalCodigo, 1);
        QVERIFY(w->isVisible());
        QVERIFY(m->plataforma().terminaciones.isEmpty());
    }

    void fallaDelCaminoDeCarga()
    {
        // The store lost its options row: the real loader fails.
        QVERIFY(m->romperAlmacen());
        core::ZUVwIniciarSesion *w = m->iniciar();
        P::entrar(w, "Ana Pérez", "clave");
        QVERIFY(w->isVisible());
        QVERIFY(w->estado().startsWith(
            "¡Oh oh! algo al iniciar sesión no está funcinando bien, no puedo continuar."));
        QVERIFY(!P::panelVisible(w, "mContraseña_Frame"));
        QVERIFY(m->cargadas.isEmpty());
        const QByteArray linea = registro();
        QVERIFY(linea.contains("|ZUVwIniciarSesion|funIniciarSesion|"));
        QVERIFY(linea.contains("Cargando datos..."));
        QVERIFY(!linea.toUpper().contains("CLAVE"));
        QVERIFY(m->clinica.erroresMostrados().contains(
            "No se pudieron cargar los datos de trabajo de la cuenta."));
        // The main window that was built for the road is gone again.
        QTRY_COMPARE(P::principales(), 0);
        // Only Esc leaves.
        QTest::keyClick(w, Qt::Key_Escape);
        QCOMPARE(m->plataforma().terminaciones, QList<int>{0});
    }
};

QTEST_MAIN(TstInicioSesion)
#include "tst_iniciosesion.moc"
