#include "CatalogoPrueba.h"

#include "admin/APLwUsuarios.h"
#include "admin/ZUVwEntidades.h"
#include "app/Programa.h"
#include "core/RegistroAusente.h"
#include "data/Bd.h"
#include "data/Clave.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/OtraEstacion.h"
#include "fixtures/TecladoClave.h"
#include "ui/BotonPlano.h"
#include "ui/Rejilla.h"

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
            r << f.value(0).toString() + '|' + f.value(1).toString() + '|' + f.value(2).toString();
        return r;
    }

    QVariant guardado(const QString &sql, const QString &clave) const
    {
        return data::Bd::consultar(m_clinica->cadenaDatos(), sql, {clave}).valor(0, "n");
    }

    // A click at the centre of the list's row that holds `clave`.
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
    // writes the record as ever.
    void escrituraSobreRegistroCambiado_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("cambio");
        for (const char *ventana : {"Entidades", "Usuarios"})
            for (const char *accion : {"guardar", "eliminar", "contraseña"})
                for (const char *cambio :
                     {"ninguno", "eliminado", "renombrado", "su clave a otro", "otra contraseña"}) {
                    const bool cuentas = QString(ventana) == "Usuarios";
                    if ((!cuentas && QString(accion) == "contraseña") ||
                        (!cuentas && QString(cambio) == "otra contraseña"))
                        continue;
                    QTest::addRow("%s, %s, %s", ventana, accion, cambio)
                        << QString(ventana) << QString(accion) << QString(cambio);
                }
    }

    void escrituraSobreRegistroCambiado()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, accion);
        QFETCH(QString, cambio);
        const bool entidades = ventana == "Entidades";
        const bool sigue = cambio == "ninguno";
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
            QTest::mouseClick(cambiado, Qt::LeftButton, {}, cambiado->rect().center());
            QTest::keyClick(cambiado, Qt::Key_End);
            QTest::keyClicks(cambiado, "x");
            QVERIFY(w->ZUVCATvFormDatosCambios());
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
        if (accion == "guardar") {
            QTest::mouseClick(boton(w.get(), "BotonGuardar"), Qt::LeftButton);
        } else if (accion == "eliminar") {
            plataforma().respuestas.enqueue(ui::Respuesta::Si);
            QTest::mouseClick(boton(w.get(), "BotonEliminar"), Qt::LeftButton);
        } else {
            claveNueva = "nueva1";
            plataforma().dialogos.clear();
            QTest::keyClick(w.get(), Qt::Key_F10);
            QCOMPARE(plataforma().dialogos, QStringList{"DialogoClaveNueva"});
        }
        QVERIFY(plataforma().respuestas.isEmpty());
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
    }
};

QTEST_MAIN(TstCatalogoAusente)
#include "tst_catalogoausente.moc"
