#include "CatalogoPrueba.h"

#include "admin/APLwUsuarios.h"
#include "admin/ZUVwEntidades.h"
#include "app/Programa.h"
#include "core/RegistroAusente.h"
#include "core/Textos.h"
#include "data/Bd.h"
#include "data/Clave.h"
#include "data/CuentaRetenida.h"
#include "data/Esquema.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/CuentaAlEntrar.h"
#include "fixtures/FilasGuardadas.h"
#include "fixtures/OtraEstacion.h"
#include "fixtures/TecladoClave.h"
#include "ui/BotonPlano.h"
#include "ui/Rejilla.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <QTest>

#include <memory>

using namespace CatalogoPrueba;

// A catalogue window (payers, accounts) whose list still offers a record that
// another workstation deleted meanwhile, on its own connection to the same
// store.
class TstCatalogoAusente : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // Stored passwords of this test's accounts, hashed once.
    QString m_claveBeto, m_claveOtra;

    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    // Every row of the window's table, as its key columns and one more.
    QStringList filas(bool entidades) const
    {
        const QString sql =
            entidades ? "SELECT NoIdentificacion, Nombre, Direccion FROM Entidades "
                        "ORDER BY NoIdentificacion, Nombre"
                      : "SELECT Nombre, Contraseña, AccesoKX FROM Usuarios ORDER BY Nombre";
        QStringList r;
        for (const QSqlRecord &f : data::Bd::consultar(m_clinica->cadenaDatos(), sql).filas)
            r << f.value(0).toString() + '|' + f.value(1).toString() + '|' +
                     (entidades ? f.value(2).toString() : QString::number(f.value(2).toBool()));
        return r;
    }

    QVariant guardado(const QString &sql, const QString &clave) const
    {
        return data::Bd::consultar(m_clinica->cadenaDatos(), sql, {clave}).valor(0, "n");
    }

    // A click at the centre of the list's row that holds `clave`.
    // Clicks the field as a person does and types `texto` at its end: a
    // change the window holds.
    static void teclearAlFinal(admin::VentanaCatalogo *w, QLineEdit *e, const char *texto)
    {
        QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
        QTest::keyClick(e, Qt::Key_End);
        QTest::keyClicks(e, texto);
        QVERIFY(w->ZUVCATvFormDatosCambios());
    }

    static void elegir(QWidget *w, const QString &clave)
    {
        auto *lista = hijo<ui::Rejilla>(w, "ListaDatos");
        const int fila = columnaLista(w, "DataKey").indexOf(clave);
        QVERIFY(fila >= 0);
        const QRect r = lista->visualRect(lista->model()->index(fila, 1));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
    }

    // The window shown on screen with its first test record (a payer, or an
    // account) chosen from the list; that record's key and name.
    struct Mostrada {
        QString clave;
        QString nombre;
    };
    static Mostrada mostrarPrimera(admin::VentanaCatalogo *w, bool entidades)
    {
        const Mostrada m{entidades ? "900123" : "Beto", entidades ? "Nueva Eps" : "Beto"};
        w->show();
        if (QTest::qWaitForWindowExposed(w))
            elegir(w, m.clave);
        return m;
    }

    // The payers' or the accounts' window, for an account with every right
    // but creating as `crear` says.
    static std::unique_ptr<admin::VentanaCatalogo> abrir(bool entidades, bool crear)
    {
        data::Sesion &s = data::sesion();
        s.ZUVGLvPermisoEntidadesCrear = s.ZUVGLvPermisoUsuariosCrear = crear;
        s.ZUVGLvPermisoEntidadesEditar = s.ZUVGLvPermisoUsuariosEditar = true;
        s.ZUVGLvPermisoEntidadesEliminar = s.ZUVGLvPermisoUsuariosEliminar = true;
        if (entidades)
            return std::make_unique<admin::ZUVwEntidades>();
        return std::make_unique<admin::APLwUsuarios>();
    }

    // The road `accion` taken on the record shown: "guardar" clicks
    // "Guardar", "eliminar" clicks "Eliminar" and answers "Sí", anything
    // else presses F10 for a new password, whose dialog must open.
    void actuar(admin::VentanaCatalogo *w, const QString &accion)
    {
        if (accion == "guardar") {
            QTest::mouseClick(boton(w, "BotonGuardar"), Qt::LeftButton);
        } else if (accion == "eliminar") {
            plataforma().respuestas.enqueue(ui::Respuesta::Si);
            QTest::mouseClick(boton(w, "BotonEliminar"), Qt::LeftButton);
        } else {
            plataforma().dialogos.clear();
            QTest::keyClick(w, Qt::Key_F10);
            QCOMPARE(plataforma().dialogos, QStringList{"DialogoClaveNueva"});
        }
        QVERIFY(plataforma().respuestas.isEmpty());
    }

    // The accounts window shown with Carla chosen, "x" typed after her name
    // on the road "guardar"; a new password's dialog is answered "nueva1".
    std::unique_ptr<admin::VentanaCatalogo> conCarla(const QString &accion)
    {
        std::unique_ptr<admin::VentanaCatalogo> w = abrir(false, true);
        plataforma().alEjecutar = [](QDialog &d) {
            return TecladoClave::llenar(d, {"nueva1", "nueva1"});
        };
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            return nullptr;
        elegir(w.get(), "Carla");
        if (w->ZUVLCvFormDatosProceso() != 2)
            return nullptr;
        if (accion == "guardar")
            teclearAlFinal(w.get(), campo(w.get(), 1), "x");
        return w;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(app::instalarPrograma().isEmpty());
        m_claveBeto = data::Clave::hash("BETO1");
        m_claveOtra = data::Clave::hash("OTRO1");
        QVERIFY(!m_claveBeto.isEmpty() && !m_claveOtra.isEmpty());
    }

    void init()
    {
        QVERIFY(m_clinica->ejecutar("DELETE FROM Entidades WHERE NoIdentificacion <> '0'"));
        QVERIFY(m_clinica->ejecutar("DELETE FROM Usuarios WHERE Nombre <> 'Administrador'"));
        QVERIFY(m_clinica->ejecutar("DELETE FROM Documentos"));
        for (const char *id : {"900123", "900124"})
            QVERIFY(m_clinica->ejecutar(
                "INSERT INTO Entidades (NoIdentificacion, Nombre, Activo) VALUES (?, ?, ?)",
                {id, QString(id) == "900123" ? "Nueva Eps" : "Otra Eps", true}));
        for (const char *cuenta : {"Beto", "Carla"})
            QVERIFY(m_clinica->ejecutar(
                "INSERT INTO Usuarios (Nombre, AccesoKX, Activo, Contraseña) VALUES (?, ?, ?, ?)",
                {cuenta, true, true, QString(cuenta) == "Beto" ? m_claveBeto : QVariant()}));
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvConexionReferencia = m_clinica->cadenaReferencia();
        s.ZUVGLvUsuarioNombre = "Administrador";
        s.ZUVGLvPermisoEntidadesAcceso = true;
        s.ZUVGLvPermisoUsuariosAcceso = true;
        s.ZUVGLvPermisosEditables = true;
        plataforma().mensajes.clear();
        plataforma().respuestas.clear();
    }

    // The window shows one record; the other is chosen from the list after
    // another workstation deleted it. The window tells which record went,
    // lists what the store holds, and holds no record to save or delete.
    void registroEliminado_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<bool>("crear");
        for (const char *ventana : {"Entidades", "Usuarios"})
            for (const bool crear : {true, false})
                QTest::addRow("%s, %s", ventana, crear ? "con derecho a crear" : "sin crear")
                    << QString(ventana) << crear;
    }

    void registroEliminado()
    {
        QFETCH(QString, ventana);
        QFETCH(bool, crear);
        const bool entidades = ventana == "Entidades";
        std::unique_ptr<admin::VentanaCatalogo> w = abrir(entidades, crear);
        const QString mostrada = entidades ? "900123" : "Beto";
        const QString borrada = entidades ? "900124" : "Carla";
        const QString nombreBorrada = entidades ? "Otra Eps" : "Carla";
        const QString consulta =
            entidades ? "SELECT COUNT(*) AS n FROM Entidades WHERE NoIdentificacion = ?"
                      : "SELECT COUNT(*) AS n FROM Usuarios WHERE Nombre = ?";
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        elegir(w.get(), mostrada);
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 2);
        QCOMPARE(w->valorCargado(1), mostrada);

        const QString tabla =
            entidades ? "Entidades WHERE NoIdentificacion" : "Usuarios WHERE Nombre";
        QVERIFY(OtraEstacion(m_clinica->cadenaDatos())
                    .cambiar("DELETE FROM " + tabla + " = ?", {borrada}));
        elegir(w.get(), borrada);

        QCOMPARE(plataforma().textos(),
                 QStringList{core::textoRegistroAusente(
                     (entidades ? "la entidad '" : "la cuenta '") + nombreBorrada + "'")});
        QVERIFY(!columnaLista(w.get(), "DataKey").contains(borrada));
        QVERIFY(columnaLista(w.get(), "DataKey").contains(mostrada));
        QCOMPARE(w->ZUVLCvFormDatosProceso(), crear ? 1 : 0);
        QVERIFY(!w->ZUVCATvFormDatosCambios());
        QCOMPARE(w->valorCargado(1), QString());
        QVERIFY(!boton(w.get(), "BotonEliminar")->isEnabled());
        QCOMPARE(boton(w.get(), "BotonGuardar")->isEnabled(), crear);
        QCOMPARE(campo(w.get(), 1)->isEnabled(), crear);
        // Nothing of the record shown before is acted on: a forced delete
        // asks about nothing and deletes nothing.
        plataforma().mensajes.clear();
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        w->proFormDatos_Eliminar();
        QVERIFY(plataforma().mensajes.isEmpty());
        QCOMPARE(guardado(consulta, mostrada).toInt(), 1);
        plataforma().respuestas.clear();
        // The window goes on: the record still stored shows as ever.
        elegir(w.get(), mostrada);
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 2);
        QCOMPARE(w->valorCargado(1), mostrada);
        QVERIFY(boton(w.get(), "BotonEliminar")->isEnabled());
    }

    // The record shown is deleted by another workstation, then saved with a
    // change or deleted here: the one gone-record message instead of the
    // error window of a fault of this computer. A save keeps what was typed;
    // a delete ends as its own delete does.
    void accionSobreRegistroEliminado_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("accion");
        for (const char *ventana : {"Entidades", "Usuarios"})
            for (const char *accion : {"guardar", "eliminar"})
                QTest::addRow("%s, %s", ventana, accion) << QString(ventana) << QString(accion);
    }

    void accionSobreRegistroEliminado()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, accion);
        const bool entidades = ventana == "Entidades";
        std::unique_ptr<admin::VentanaCatalogo> w = abrir(entidades, true);
        const auto [mostrada, nombre] = mostrarPrimera(w.get(), entidades);
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 2);
        const int errores = m_clinica->erroresMostrados().size();
        // A plain text of each: the address; an account has only its name.
        QLineEdit *cambiado = campo(w.get(), entidades ? 3 : 1);
        QVERIFY(cambiado);
        if (accion == "guardar") {
            cambiado->setFocus();
            QTest::keyClick(cambiado, Qt::Key_End);
            QTest::keyClicks(cambiado, "x");
            QVERIFY(w->ZUVCATvFormDatosCambios());
        }
        const QString tecleado = cambiado->text();
        const QString tabla =
            entidades ? "Entidades WHERE NoIdentificacion" : "Usuarios WHERE Nombre";
        QVERIFY(OtraEstacion(m_clinica->cadenaDatos())
                    .cambiar("DELETE FROM " + tabla + " = ?", {mostrada}));
        plataforma().mensajes.clear();
        if (accion == "guardar") {
            w->proFormDatos_Guardar();
        } else {
            plataforma().respuestas.enqueue(ui::Respuesta::Si);
            QTest::mouseClick(boton(w.get(), "BotonEliminar"), Qt::LeftButton);
        }
        QCOMPARE(m_clinica->erroresMostrados().size(), errores);
        QCOMPARE(plataforma().textos().last(),
                 core::textoRegistroAusente((entidades ? "la entidad '" : "la cuenta '") + nombre +
                                            "'"));
        QVERIFY(!columnaLista(w.get(), "DataKey").contains(mostrada));
        if (accion == "guardar") {
            QCOMPARE(cambiado->text(), tecleado);
        } else {
            QCOMPARE(w->valorCargado(1), QString());
            QVERIFY(!boton(w.get(), "BotonEliminar")->isEnabled());
        }
    }

    // Another workstation deletes the record shown, renames it, or deletes
    // it and gives its key to another record (an account renamed and a new
    // one given its old name; its password changed), while this window
    // holds it: "Guardar" with a change, "Eliminar" answered "Sí", and a new
    // password with F10. Nothing reaches whatever carries its key now: the
    // table is as the other workstation left it, the user hears the one
    // gone-record message, and what was typed stays. Untouched, each road
    // writes the record as ever. An account is the same account after
    // another password, whether this program made it (an identity it drew)
    // or another program of the family did (the identity the store gave it).
    void escrituraSobreRegistroCambiado_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<bool>("identidad");
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("cambio");
        for (const char *ventana : {"Entidades", "Usuarios"})
            for (const bool identidad : {false, true})
                for (const char *accion : {"guardar", "eliminar", "contraseña"})
                    for (const char *cambio : {"ninguno", "eliminado", "renombrado",
                                               "su clave a otro", "otra contraseña"}) {
                        const bool cuentas = QString(ventana) == "Usuarios";
                        if (!cuentas && (identidad || QString(accion) == "contraseña" ||
                                         QString(cambio) == "otra contraseña"))
                            continue;
                        QTest::addRow("%s%s, %s, %s", ventana,
                                      !cuentas    ? ""
                                      : identidad ? " de este programa"
                                                  : " de otro programa",
                                      accion, cambio)
                            << QString(ventana) << identidad << QString(accion) << QString(cambio);
                    }
    }

    void escrituraSobreRegistroCambiado()
    {
        QFETCH(QString, ventana);
        QFETCH(bool, identidad);
        QFETCH(QString, accion);
        QFETCH(QString, cambio);
        const bool entidades = ventana == "Entidades";
        const bool sigue = cambio == "ninguno" || cambio == "otra contraseña";
        if (identidad)
            QVERIFY(m_clinica->ejecutar("UPDATE Usuarios SET Identidad = ? WHERE Nombre = ?",
                                        {data::nuevaIdentidadCuenta(), "Beto"}));
        std::unique_ptr<admin::VentanaCatalogo> w = abrir(entidades, true);
        QString claveNueva;
        plataforma().alEjecutar = [&claveNueva](QDialog &d) {
            return TecladoClave::llenar(d, {claveNueva, claveNueva});
        };
        const auto [mostrada, nombre] = mostrarPrimera(w.get(), entidades);
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 2);
        // The address of a payer; an account has only its name.
        QLineEdit *cambiado = campo(w.get(), entidades ? 3 : 1);
        if (accion == "guardar") {
            teclearAlFinal(w.get(), cambiado, "x");
        }
        const QString tecleado = cambiado->text();

        const OtraEstacion otra(m_clinica->cadenaDatos());
        if (entidades) {
            if (cambio == "eliminado" || cambio == "su clave a otro")
                QVERIFY(
                    otra.cambiar("DELETE FROM Entidades WHERE NoIdentificacion = ?", {mostrada}));
            if (cambio == "su clave a otro")
                QVERIFY(otra.cambiar(
                    "INSERT INTO Entidades (NoIdentificacion, Nombre, Activo) VALUES (?, ?, ?)",
                    {mostrada, "Zeta Eps", true}));
            if (cambio == "renombrado")
                QVERIFY(otra.cambiar("UPDATE Entidades SET Nombre = ? WHERE NoIdentificacion = ?",
                                     {"Eps Renombrada", mostrada}));
        } else {
            if (cambio == "eliminado")
                QVERIFY(otra.cambiar("DELETE FROM Usuarios WHERE Nombre = ?", {mostrada}));
            if (cambio == "renombrado" || cambio == "su clave a otro")
                QVERIFY(otra.cambiar("UPDATE Usuarios SET Nombre = ? WHERE Nombre = ?",
                                     {"Beto Viejo", mostrada}));
            if (cambio == "su clave a otro")
                QVERIFY(otra.cambiar("INSERT INTO Usuarios (Nombre, AccesoKX, Activo, Contraseña) "
                                     "VALUES (?, ?, ?, ?)",
                                     {mostrada, false, true, m_claveOtra}));
            if (cambio == "otra contraseña")
                QVERIFY(otra.cambiar("UPDATE Usuarios SET Contraseña = ? WHERE Nombre = ?",
                                     {m_claveOtra, mostrada}));
        }
        const QStringList antes = filas(entidades);
        const int errores = m_clinica->erroresMostrados().size();
        plataforma().mensajes.clear();
        if (accion == "contraseña")
            claveNueva = "nueva1";
        actuar(w.get(), accion);
        QCOMPARE(m_clinica->erroresMostrados().size(), errores);
        if (sigue) {
            QVERIFY(!plataforma().textos().contains(core::textoRegistroAusente(
                (entidades ? "la entidad '" : "la cuenta '") + nombre + "'")));
            QVERIFY(filas(entidades) != antes);
            const QString clave = entidades ? "900123" : (accion == "guardar" ? "Betox" : "Beto");
            const QString sql =
                entidades ? "SELECT COUNT(*) AS n FROM Entidades WHERE NoIdentificacion = ?"
                          : "SELECT COUNT(*) AS n FROM Usuarios WHERE Nombre = ?";
            QCOMPARE(guardado(sql, clave).toInt(), accion == "eliminar" ? 0 : 1);
            return;
        }
        QCOMPARE(filas(entidades), antes);
        QCOMPARE(plataforma().textos().last(),
                 core::textoRegistroAusente((entidades ? "la entidad '" : "la cuenta '") + nombre +
                                            "'"));
        if (accion == "guardar")
            QCOMPARE(cambiado->text(), tecleado);
        // The list as the store now holds it, what became of the record in it.
        QStringList listadas = columnaLista(w.get(), "DataKey");
        listadas.sort();
        QStringList guardadas;
        for (const QString &f : filas(entidades))
            if (f.section('|', 0, 0) != "Administrador")
                guardadas << f.section('|', 0, 0);
        guardadas.sort();
        QCOMPARE(listadas, guardadas);
    }

    // Accounts an earlier version stored without a password (NULL or empty)
    // or with the same password in the clear share that stored value. One
    // of them is shown here; another workstation renames it and gives its
    // name to the other. Whatever now carries the name is another account:
    // "Guardar", "Eliminar" and F10 write nothing, and the user hears the
    // one gone-record message.
    void cuentaAntiguaReemplazada_data()
    {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QVariant>("clave");
        QTest::addColumn<bool>("reemplazada");
        const QList<std::pair<const char *, QVariant>> claves{
            {"sin contraseña", QVariant(QMetaType(QMetaType::QString))},
            {"contraseña vacía", QVariant("")},
            {"la misma contraseña en claro", QVariant("CLAVE9")}};
        for (const char *accion : {"guardar", "eliminar", "contraseña"})
            for (const auto &[nombre, clave] : claves)
                for (const bool reemplazada : {false, true})
                    QTest::addRow("%s, %s, %s", accion, nombre,
                                  reemplazada ? "su nombre a otra cuenta" : "ninguno")
                        << QString(accion) << clave << reemplazada;
    }

    void cuentaAntiguaReemplazada()
    {
        QFETCH(QString, accion);
        QFETCH(QVariant, clave);
        QFETCH(bool, reemplazada);
        // Carla and Dora, as an earlier version left them.
        QVERIFY(m_clinica->ejecutar("UPDATE Usuarios SET Contraseña = ? WHERE Nombre = ?",
                                    {clave, "Carla"}));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO Usuarios (Nombre, AccesoKX, Activo, Contraseña) VALUES (?, ?, ?, ?)",
            {"Dora", false, true, clave}));
        const std::unique_ptr<admin::VentanaCatalogo> w = conCarla(accion);
        QVERIFY(w);
        QLineEdit *nombre = campo(w.get(), 1);
        const QString tecleado = nombre->text();

        const OtraEstacion otra(m_clinica->cadenaDatos());
        if (reemplazada) {
            QVERIFY(otra.cambiar("UPDATE Usuarios SET Nombre = ? WHERE Nombre = ?",
                                 {"Carla Vieja", "Carla"}));
            QVERIFY(
                otra.cambiar("UPDATE Usuarios SET Nombre = ? WHERE Nombre = ?", {"Carla", "Dora"}));
        }
        const QStringList antes = filas(false);
        const int errores = m_clinica->erroresMostrados().size();
        plataforma().mensajes.clear();
        actuar(w.get(), accion);
        QCOMPARE(m_clinica->erroresMostrados().size(), errores);
        const QString ausente = core::textoRegistroAusente("la cuenta 'Carla'");
        if (!reemplazada) {
            // Carla herself, untouched, is written as ever; Dora is not.
            QVERIFY(!plataforma().textos().contains(ausente));
            const QString carla = "Carla|" + clave.toString() + "|1";
            QStringList esperadas = antes;
            QVERIFY(esperadas.contains(carla));
            if (accion == "guardar")
                esperadas.replace(esperadas.indexOf(carla), "Carlax|" + clave.toString() + "|1");
            else if (accion == "eliminar")
                esperadas.removeAll(carla);
            const QStringList despues = filas(false);
            if (accion == "contraseña") {
                QCOMPARE(despues.size(), esperadas.size());
                QVERIFY(!despues.contains(carla));
                QVERIFY(despues.filter(QRegularExpression("^Carla\\|\\$argon2")).size() == 1);
                esperadas.removeAll(carla);
                for (const QString &f : esperadas)
                    QVERIFY(despues.contains(f));
            } else {
                QCOMPARE(despues, esperadas);
            }
            return;
        }
        // Dora, now named Carla, keeps her rights, her row and her password.
        QCOMPARE(filas(false), antes);
        QCOMPARE(plataforma().textos().value(plataforma().textos().size() - 1), ausente);
        if (accion == "guardar")
            QCOMPARE(nombre->text(), tecleado);
    }

    // Renamed elsewhere, and a copy of every column of it given its old name:
    // inserted without an identity (as another program of the family inserts
    // accounts: the store gives it one) or with another. The account held is
    // gone all the same: nothing written on the copy, the one gone-record
    // message. So too when Carla herself was inserted by another program.
    void cuentaCopiadaReemplazada_data()
    {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<bool>("conIdentidad");
        QTest::addColumn<bool>("deOtroPrograma");
        for (const char *accion : {"guardar", "eliminar", "contraseña"})
            for (const bool conIdentidad : {false, true})
                for (const bool deOtroPrograma : {false, true})
                    QTest::addRow("%s, %s, %s", accion,
                                  deOtroPrograma ? "de otro programa" : "de este programa",
                                  conIdentidad ? "copia con otra identidad" : "copia sin identidad")
                        << QString(accion) << conIdentidad << deOtroPrograma;
    }

    void cuentaCopiadaReemplazada()
    {
        QFETCH(QString, accion);
        QFETCH(bool, conIdentidad);
        QFETCH(bool, deOtroPrograma);
        // Carla as this program makes an account; else as the fixture
        // inserted her, the way another program of the family does.
        if (!deOtroPrograma)
            QVERIFY(m_clinica->ejecutar("UPDATE Usuarios SET Identidad = ? WHERE Nombre = ?",
                                        {data::nuevaIdentidadCuenta(), "Carla"}));
        const std::unique_ptr<admin::VentanaCatalogo> w = conCarla(accion);
        QVERIFY(w);
        QLineEdit *nombre = campo(w.get(), 1);

        QStringList columnas;
        for (const data::Esquema::Tabla &t : data::Esquema::tablasPrincipales())
            if (t.nombre == "Usuarios")
                for (const data::Esquema::Columna &c : t.columnas)
                    if (c.nombre != "Nombre" && c.nombre != "Identidad")
                        columnas << c.nombre;
        const OtraEstacion otra(m_clinica->cadenaDatos());
        QVERIFY(otra.cambiar("UPDATE Usuarios SET Nombre = ? WHERE Nombre = ?",
                             {"Carla Vieja", "Carla"}));
        if (conIdentidad)
            QVERIFY(otra.cambiar(QString("INSERT INTO Usuarios (Nombre, Identidad, %1) SELECT ?, "
                                         "?, %1 FROM Usuarios WHERE Nombre = ?")
                                     .arg(columnas.join(", ")),
                                 {"Carla", data::nuevaIdentidadCuenta(), "Carla Vieja"}));
        else
            QVERIFY(otra.cambiar(QString("INSERT INTO Usuarios (Nombre, %1) SELECT ?, %1 FROM "
                                         "Usuarios WHERE Nombre = ?")
                                     .arg(columnas.join(", ")),
                                 {"Carla", "Carla Vieja"}));
        const auto todo = [this, &columnas] {
            QStringList r;
            for (const QSqlRecord &f :
                 data::Bd::consultar(m_clinica->cadenaDatos(),
                                     QString("SELECT Nombre, Identidad, %1 FROM Usuarios "
                                             "ORDER BY Nombre")
                                         .arg(columnas.join(", ")))
                     .filas) {
                QStringList v;
                for (int i = 0; i < f.count(); ++i)
                    v << f.value(i).toString();
                r << v.join('|');
            }
            return r;
        };
        const QStringList antes = todo();
        const int errores = m_clinica->erroresMostrados().size();
        plataforma().mensajes.clear();
        actuar(w.get(), accion);
        QCOMPARE(m_clinica->erroresMostrados().size(), errores);
        QCOMPARE(todo(), antes);
        QCOMPARE(plataforma().textos().value(plataforma().textos().size() - 1),
                 core::textoRegistroAusente("la cuenta 'Carla'"));
        if (accion == "guardar")
            QCOMPARE(nombre->text(), QString("Carlax"));
    }

    // An account another program of the family inserted (the store gave it
    // its identity), shown here while another workstation changes one of
    // its other columns (access, a right, the password, the flag a new
    // password clears): still the same account, the save here goes on, the
    // later save winning. The window's own saves and F10 keep it holding the
    // row as stored: saved twice, the password set between, every save
    // lands.
    void cuentaCambiadaEnOtraColumna_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("valor");
        QTest::newRow("ninguno") << QString() << QVariant();
        QTest::newRow("acceso") << QString("AccesoKX = ?") << QVariant(false);
        QTest::newRow("un permiso") << QString("ZUVpermisosPacientes = ?") << QVariant("1;0;0;0;0");
        QTest::newRow("contraseña") << QString("Contraseña = ?") << QVariant(m_claveOtra);
        QTest::newRow("columna no leída") << QString("Activo = ?") << QVariant(false);
    }

    void cuentaCambiadaEnOtraColumna()
    {
        QFETCH(QString, sql);
        QFETCH(QVariant, valor);
        std::unique_ptr<admin::VentanaCatalogo> w = abrir(false, true);
        plataforma().alEjecutar = [](QDialog &d) {
            return TecladoClave::llenar(d, {"nueva1", "nueva1"});
        };
        const auto [mostrada, nombre] = mostrarPrimera(w.get(), false);
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 2);
        QLineEdit *cambiado = campo(w.get(), 1);
        const auto teclear = [&](const char *letra) { teclearAlFinal(w.get(), cambiado, letra); };
        const auto cuenta = [this](const QString &n) {
            return guardado("SELECT COUNT(*) AS n FROM Usuarios WHERE Nombre = ?", n).toInt();
        };
        if (!sql.isEmpty())
            QVERIFY(OtraEstacion(m_clinica->cadenaDatos())
                        .cambiar("UPDATE Usuarios SET " + sql + " WHERE Nombre = ?",
                                 {valor, mostrada}));
        const int errores = m_clinica->erroresMostrados().size();
        plataforma().mensajes.clear();
        teclear("x");
        const QStringList antes = filas(false);
        QTest::mouseClick(boton(w.get(), "BotonGuardar"), Qt::LeftButton);
        QCOMPARE(m_clinica->erroresMostrados().size(), errores);
        QVERIFY(filas(false) != antes);
        // Saved, renamed: the account is told to sign in again.
        QCOMPARE(cuenta(mostrada + "x"), 1);
        QVERIFY(!plataforma().textos().contains(
            core::textoRegistroAusente("la cuenta '" + nombre + "'")));
        QCOMPARE(w->valorCargado(1), mostrada + "x");
        // Again, then the password set by F10, then again.
        teclear("y");
        QTest::mouseClick(boton(w.get(), "BotonGuardar"), Qt::LeftButton);
        QCOMPARE(cuenta(mostrada + "xy"), 1);
        plataforma().dialogos.clear();
        QTest::keyClick(w.get(), Qt::Key_F10);
        QCOMPARE(plataforma().dialogos, QStringList{"DialogoClaveNueva"});
        QCOMPARE(data::Clave::verificar(guardado("SELECT Contraseña AS n FROM Usuarios "
                                                 "WHERE Nombre = ?",
                                                 mostrada + "xy")
                                            .toString(),
                                        "nueva1"),
                 data::Clave::Verificacion::Correcta);
        teclear("z");
        QTest::mouseClick(boton(w.get(), "BotonGuardar"), Qt::LeftButton);
        QCOMPARE(cuenta(mostrada + "xyz"), 1);
        QCOMPARE(cuenta(mostrada), 0);
        QCOMPARE(m_clinica->erroresMostrados().size(), errores);
        for (const QString &t : plataforma().textos())
            QVERIFY2(!t.contains("eliminado o cambiado"), qPrintable(t));
    }

    // Ordinary changes elsewhere to the account shown: its owner changes her
    // password (her first sign-in forces it: the password, her hint and the
    // active flag), or another administrator changes one right or its
    // access. An account this program made is the same account all the
    // same: a right toggled here and "Guardar", or a password given with
    // F10, is stored, the later save winning on each column, and so again
    // afterwards; so is one another program of the family inserted, with
    // the identity the store gave it.
    void cambioCorrienteEnOtraEstacion_data()
    {
        QTest::addColumn<bool>("identidad");
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("cambio");
        for (const bool identidad : {true, false})
            for (const char *accion : {"guardar", "contraseña"})
                for (const char *cambio : {"su contraseña", "un permiso", "acceso"})
                    QTest::addRow("%s, %s, %s", identidad ? "de este programa" : "de otro programa",
                                  accion, cambio)
                        << identidad << QString(accion) << QString(cambio);
    }

    void cambioCorrienteEnOtraEstacion()
    {
        QFETCH(bool, identidad);
        QFETCH(QString, accion);
        QFETCH(QString, cambio);
        if (identidad)
            QVERIFY(m_clinica->ejecutar("UPDATE Usuarios SET Identidad = ? WHERE Nombre = ?",
                                        {data::nuevaIdentidadCuenta(), "Beto"}));
        std::unique_ptr<admin::VentanaCatalogo> w = abrir(false, true);
        plataforma().alEjecutar = [](QDialog &d) {
            return TecladoClave::llenar(d, {"nueva1", "nueva1"});
        };
        const auto [mostrada, nombre] = mostrarPrimera(w.get(), false);
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 2);
        const QString suya = " WHERE Nombre = 'Beto'";
        const OtraEstacion otra(m_clinica->cadenaDatos());
        if (cambio == "su contraseña")
            QVERIFY(otra.cambiar("UPDATE Usuarios SET Contraseña = ?, Frase = ?, Activo = ?" + suya,
                                 {m_claveOtra, "Mi Perro", true}));
        else if (cambio == "un permiso")
            QVERIFY(otra.cambiar("UPDATE Usuarios SET ZUVpermisosPacientes = '1;1;0;0;0'" + suya));
        else
            QVERIFY(otra.cambiar("UPDATE Usuarios SET AccesoKX = ?" + suya, {false}));
        const auto columna = [this](const QString &c) {
            return guardado("SELECT " + c + " AS n FROM Usuarios WHERE Nombre = ?", "Beto")
                .toString();
        };
        const auto todo = [this] {
            return filasGuardadas(m_clinica->cadenaDatos(),
                                  "SELECT * FROM Usuarios ORDER BY Nombre");
        };
        // A right of the grid's second row (attachments) granted by a click.
        const auto guardarConUnDerecho = [&] {
            auto *g = hijo<ui::Rejilla>(w.get(), "PermisosLST");
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                              g->visualRect(g->model()->index(1, 0)).center());
            QVERIFY(w->ZUVCATvFormDatosCambios());
            QTest::mouseClick(boton(w.get(), "BotonGuardar"), Qt::LeftButton);
        };
        const QStringList antes = todo();
        const int errores = m_clinica->erroresMostrados().size();
        plataforma().mensajes.clear();
        if (accion == "guardar")
            guardarConUnDerecho();
        else
            actuar(w.get(), accion);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m_clinica->erroresMostrados().size(), errores);
        QVERIFY(todo() != antes);
        QCOMPARE(plataforma().textos(), QStringList());
        if (accion == "guardar") {
            QVERIFY(!w->ZUVCATvFormDatosCambios());
            QVERIFY(columna("KXpermisosAdjuntos").startsWith("1;"));
            // The later save wins on the columns it writes; the others stay
            // as the other workstation left them.
            QCOMPARE(columna("ZUVpermisosPacientes"), QString("0;0;0;0;0"));
            QCOMPARE(QVariant(columna("AccesoKX")).toBool(), true);
            QCOMPARE(columna("Contraseña"), cambio == "su contraseña" ? m_claveOtra : m_claveBeto);
        } else {
            QCOMPARE(data::Clave::verificar(columna("Contraseña"), "nueva1"),
                     data::Clave::Verificacion::Correcta);
            QCOMPARE(QVariant(columna("Activo")).toBool(), false);
        }
        QCOMPARE(columna("Frase"), cambio == "su contraseña" ? QString("Mi Perro") : QString());
        // And again: the account is still the one held.
        const QString antesDeOtra = columna("KXpermisosAdjuntos");
        guardarConUnDerecho();
        QCOMPARE(plataforma().textos(), QStringList());
        QVERIFY(columna("KXpermisosAdjuntos") != antesDeOtra);
        QCOMPARE(m_clinica->erroresMostrados().size(), errores);
    }

    // The signed-in account edits its own rights here. The session holds its
    // account's row as read at sign-in: once the save is stored, it holds
    // the row as now stored, so its own later writes (options, closing, its
    // password) still find it.
    void cuentaPropiaGuardada()
    {
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Beto";
        QVERIFY(leerCuentaAlEntrar(s));
        std::unique_ptr<admin::VentanaCatalogo> w = abrir(false, true);
        const auto [mostrada, nombre] = mostrarPrimera(w.get(), false);
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 2);
        const QSqlRecord alEntrar = s.cuentaLeida;
        QTest::mouseClick(hijo<ui::BotonPlano>(w.get(), "BotonPermisosTodos"), Qt::LeftButton);
        QVERIFY(w->ZUVCATvFormDatosCambios());
        const int errores = m_clinica->erroresMostrados().size();
        QTest::mouseClick(boton(w.get(), "BotonGuardar"), Qt::LeftButton);
        QCOMPARE(m_clinica->erroresMostrados().size(), errores);
        QVERIFY(!w->ZUVCATvFormDatosCambios());
        const QString guardados = guardado("SELECT ZUVpermisosPacientes AS n FROM Usuarios "
                                           "WHERE Nombre = ?",
                                           mostrada)
                                      .toString();
        QVERIFY(guardados != alEntrar.value("ZUVpermisosPacientes").toString());
        QCOMPARE(s.cuentaLeida.value("ZUVpermisosPacientes").toString(), guardados);
        data::Conexion c(s.ZUVGLvConexionDatos);
        const data::ResultadoBd r = data::cuentaSesion().leer(c, "Nombre");
        QVERIFY(r.ok);
        QCOMPARE(r.filas.size(), 1);
    }

    // The account shown is renamed elsewhere and its name given to a new
    // account that has written clinical entries since. "Eliminar" answered
    // "Sí" finds the shown account gone, and says that alone: the new
    // account's entries are no reason given about the one shown. Untouched,
    // an account with entries is refused as ever.
    void eliminarCuentaReemplazadaConEntradas_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::newRow("ninguno") << QString("ninguno");
        QTest::newRow("su nombre a otra cuenta") << QString("su nombre a otra cuenta");
    }

    void eliminarCuentaReemplazadaConEntradas()
    {
        QFETCH(QString, cambio);
        const bool sigue = cambio == "ninguno";
        std::unique_ptr<admin::VentanaCatalogo> w = abrir(false, true);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        elegir(w.get(), "Beto");
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 2);

        const OtraEstacion otra(m_clinica->cadenaDatos());
        if (!sigue) {
            QVERIFY(otra.cambiar("UPDATE Usuarios SET Nombre = ? WHERE Nombre = ?",
                                 {"Beto Viejo", "Beto"}));
            QVERIFY(otra.cambiar("INSERT INTO Usuarios (Nombre, AccesoKX, Activo, Contraseña) "
                                 "VALUES (?, ?, ?, ?)",
                                 {"Beto", true, true, m_claveOtra}));
        }
        // An entry written by whoever is named Beto now.
        QVERIFY(otra.cambiar("INSERT INTO Documentos (NoHistoria, NoDocumento, Clasificacion, "
                             "Fecha, Hora, RegistroUsuario) VALUES (?, ?, ?, ?, ?, ?)",
                             {"H1", 1, "Consulta", QDate(2024, 4, 1), "10:00", "Beto"}));
        const QStringList antes = filas(false);
        const int errores = m_clinica->erroresMostrados().size();
        plataforma().mensajes.clear();
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        QTest::mouseClick(boton(w.get(), "BotonEliminar"), Qt::LeftButton);
        QVERIFY(plataforma().respuestas.isEmpty());
        QCOMPARE(m_clinica->erroresMostrados().size(), errores);
        QCOMPARE(filas(false), antes);
        const QStringList textos = plataforma().textos();
        QCOMPARE(textos.value(textos.size() - 1),
                 sigue ? admin::APLwUsuarios::mensajeAutor("Beto")
                       : core::textoRegistroAusente("la cuenta 'Beto'"));
        QCOMPARE(textos.contains(admin::APLwUsuarios::mensajeAutor("Beto")), sigue);
    }

    // A key field of the shown payer left unchanged after another
    // workstation changed the payer: the row carrying its value is no other
    // record to offer. No longer the row read, the payer is gone: said once,
    // the typing stays, nothing is written.
    void dejarClaveSobreRegistroCambiado_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<int>("dichos");
        QTest::newRow("ninguno") << "ninguno" << 0;
        QTest::newRow("eliminado") << "eliminado" << 0;
        QTest::newRow("renombrado") << "renombrado" << 1;
        QTest::newRow("su clave a otro") << "su clave a otro" << 1;
    }

    void dejarClaveSobreRegistroCambiado()
    {
        QFETCH(QString, cambio);
        QFETCH(int, dichos);
        std::unique_ptr<admin::VentanaCatalogo> w = abrir(true, true);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        elegir(w.get(), "900123");
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 2);
        QLineEdit *cambiado = campo(w.get(), 3);
        teclearAlFinal(w.get(), cambiado, "x");
        const QString tecleado = cambiado->text();

        const OtraEstacion otra(m_clinica->cadenaDatos());
        if (cambio == "renombrado")
            QVERIFY(otra.cambiar("UPDATE Entidades SET Nombre = ? WHERE NoIdentificacion = ?",
                                 {"Nueva Eps S.A.", "900123"}));
        if (cambio == "eliminado" || cambio == "su clave a otro")
            QVERIFY(otra.cambiar("DELETE FROM Entidades WHERE NoIdentificacion = ?", {"900123"}));
        if (cambio == "su clave a otro")
            QVERIFY(otra.cambiar(
                "INSERT INTO Entidades (NoIdentificacion, Nombre, Activo) VALUES (?, ?, ?)",
                {"900123", "Zeta Eps", true}));
        const QStringList antes = filas(true);
        plataforma().mensajes.clear();
        // An offer, were one made, taken: the way the typing was lost.
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        QLineEdit *clave = campo(w.get(), 1);
        QTest::mouseClick(clave, Qt::LeftButton, {}, clave->rect().center());
        QTest::mouseClick(cambiado, Qt::LeftButton, {}, cambiado->rect().center());
        QCoreApplication::processEvents();
        const QString ausente = core::textoRegistroAusente("la entidad 'Nueva Eps'");
        for (const QString &t : plataforma().textos())
            QVERIFY2(t == ausente, qPrintable(t));
        QCOMPARE(int(plataforma().textos().count(ausente)), dichos);
        QCOMPARE(cambiado->text(), tecleado);
        QCOMPARE(filas(true), antes);
        plataforma().respuestas.clear();
    }

    // The record shown, with a change typed, is deleted elsewhere or its
    // key given to another record; the window is then closed and the
    // question on leaving answered "Sí". The user hears the question and the
    // one gone-record message, nothing more; the window stays with what was
    // typed, and nothing is written.
    void salirGuardandoRegistroAusente_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("cambio");
        for (const char *ventana : {"Entidades", "Usuarios"})
            for (const char *cambio : {"ninguno", "eliminado", "su clave a otro"})
                QTest::addRow("%s, %s", ventana, cambio) << QString(ventana) << QString(cambio);
    }

    void salirGuardandoRegistroAusente()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, cambio);
        const bool entidades = ventana == "Entidades";
        std::unique_ptr<admin::VentanaCatalogo> w = abrir(entidades, true);
        const auto [mostrada, nombre] = mostrarPrimera(w.get(), entidades);
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 2);
        QLineEdit *cambiado = campo(w.get(), entidades ? 3 : 1);
        teclearAlFinal(w.get(), cambiado, "x");
        const QString tecleado = cambiado->text();

        const OtraEstacion otra(m_clinica->cadenaDatos());
        if (cambio == "ninguno") {
            // Saved and closed, as ever.
            plataforma().mensajes.clear();
            plataforma().respuestas.enqueue(ui::Respuesta::Si);
            w->close();
            QVERIFY(plataforma().respuestas.isEmpty());
            // An account renamed is told to sign in again; nothing else.
            QCOMPARE(plataforma().textos().value(0), QString::fromUtf8(core::kCambiosSinGuardar));
            QCOMPARE(plataforma().textos().size(), entidades ? 1 : 2);
            QVERIFY(!w->isVisible());
            if (entidades)
                QVERIFY(filas(true).contains(mostrada + "|" + nombre + "|X"));
            else
                QCOMPARE(guardado("SELECT COUNT(*) AS n FROM Usuarios WHERE Nombre = ?", tecleado)
                             .toInt(),
                         1);
            return;
        }
        if (entidades) {
            QVERIFY(otra.cambiar("DELETE FROM Entidades WHERE NoIdentificacion = ?", {mostrada}));
            if (cambio == "su clave a otro")
                QVERIFY(otra.cambiar(
                    "INSERT INTO Entidades (NoIdentificacion, Nombre, Activo) VALUES (?, ?, ?)",
                    {mostrada, "Zeta Eps", true}));
        } else {
            QVERIFY(otra.cambiar("DELETE FROM Usuarios WHERE Nombre = ?", {mostrada}));
            if (cambio == "su clave a otro")
                QVERIFY(otra.cambiar("INSERT INTO Usuarios (Nombre, AccesoKX, Activo, "
                                     "Contraseña) VALUES (?, ?, ?, ?)",
                                     {mostrada, false, true, m_claveOtra}));
        }
        const QStringList antes = filas(entidades);
        const int errores = m_clinica->erroresMostrados().size();
        plataforma().mensajes.clear();
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        w->close();
        QVERIFY(plataforma().respuestas.isEmpty());
        QCOMPARE(m_clinica->erroresMostrados().size(), errores);
        QCOMPARE(filas(entidades), antes);
        QCOMPARE(plataforma().textos(),
                 (QStringList{QString::fromUtf8(core::kCambiosSinGuardar),
                              core::textoRegistroAusente(
                                  (entidades ? "la entidad '" : "la cuenta '") + nombre + "'")}));
        QVERIFY(w->isVisible());
        QCOMPARE(cambiado->text(), tecleado);
    }
};

QTEST_MAIN(TstCatalogoAusente)
#include "tst_catalogoausente.moc"
