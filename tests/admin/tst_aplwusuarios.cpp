/*
 * Exercises the user-accounts window end to end against a fixture database, with dialogs, messages
 * and answers scripted through the platform object that the tests share. A test plants rows
 * directly by SQL, queues the answers and passwords the window will ask for, then drives the form
 * by method calls, clicks or keys. What it checks is read back from two sides: the stored row, and
 * what the window shows or says. Queuing has to come before the call that asks, because the
 * dialogs run inside that call. The setup that runs before each test puts the rows, the session,
 * the queues and the dialog handler back to a known start, so the tests do not depend on one
 * another.
 */
#include "CatalogoPrueba.h"

#include "admin/APLwUsuarios.h"
#include "admin/NombreCuenta.h"
#include "app/Programa.h"
#include "core/DatosTrabajo.h"
#include "core/InicioSesion.h"
#include "core/Lanzador.h"
#include "core/RegistroAusente.h"
#include "core/Textos.h"
#include "core/ZUVwContrasena.h"
#include "data/Bd.h"
#include "data/Clave.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/TecladoClave.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Rejilla.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

using admin::APLwUsuarios;
using namespace CatalogoPrueba;

// Qt Test runs the private slots as tests: initTestCase once, init before each test and again
// before each data row. A slot ending in _data supplies the rows for the slot of the same name
// without that ending.
class TstAPLwUsuarios : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // Taken once, before init() first installs its own handler. Taken later it would hold init()'s
    // lambda, which would then call itself without end for the other dialogs.
    std::function<int(QDialog &)> m_alEjecutar; // the fixture's: keeps the error windows
    // What the password dialog gets typed, field by field, then Enter: password
    // and repetition; none cancels it. A refused answer leaves it with Esc.
    QList<QPair<QString, QString>> m_claves;
    // Counts the password dialogs that were given a pair and still did not end as accepted. A
    // dialog cancelled because m_claves was empty is not counted, so the two outcomes can be told
    // apart.
    int m_dialogosRechazados = 0;

    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    // Reads the account from the database and not from the window, so a test sees what was really
    // stored. The name is bound, but the column is joined into the text because a placeholder
    // cannot stand for an identifier. Tests read a null "Nombre" as "no such account".
    QVariant guardado(const QString &nombre, const QString &columna) const
    {
        return data::Bd::consultar(m_clinica->cadenaDatos(),
                                   "SELECT " + columna + " FROM Usuarios WHERE Nombre = ?",
                                   {nombre})
            .valor(0, columna);
    }
    // The permission texts come in the order of ModeloPermisos::columnas(), so expected lists are
    // compared by position. That order is also the grid's: the third text belongs to row 3, the
    // seventh to row 7.
    QStringList textos(const QString &nombre) const
    {
        QStringList r;
        for (const QString &c : admin::ModeloPermisos::columnas())
            r << guardado(nombre, c).toString();
        return r;
    }
    // A failed or empty query gives -1, which no real count can be. Tests take the count before
    // and after an action to tell an insert from an update or a refusal.
    int cuenta() const
    {
        const data::ResultadoBd r =
            data::Bd::consultar(m_clinica->cadenaDatos(), "SELECT COUNT(*) FROM Usuarios");
        return r.ok && !r.vacio() ? r.filas.first().value(0).toInt() : -1;
    }
    // Writes a permission text behind the window's back, which lets a test plant spellings the
    // window itself would not write, or change another account while a form is open.
    bool permisos(const QString &nombre, const QString &columna, const QString &texto)
    {
        return m_clinica->ejecutar("UPDATE Usuarios SET " + columna + " = ? WHERE Nombre = ?",
                                   {texto, nombre});
    }
    // The patient goes in first because the document carries its NoHistoria; if that fails, &&
    // leaves the document out. RegistroUsuario is what makes the account the author. The fixed
    // keys allow one call per test, since init() empties both tables.
    bool documentoDe(const QString &autor)
    {
        return m_clinica->agregarPaciente("H1", "Paciente Uno", "100") &&
               m_clinica->ejecutar("INSERT INTO Documentos (NoHistoria, NoDocumento, "
                                   "RegistroUsuario) VALUES (?, ?, ?)",
                                   {"H1", 1, autor});
    }

    // Sets the signed-in user's rights in the session, not in the database. The access right is
    // left alone; init() grants it, and sinAccesoNoHayVentana takes it away by itself.
    static void derechos(bool crear, bool editar, bool eliminar)
    {
        data::Sesion &s = data::sesion();
        s.ZUVGLvPermisoUsuariosCrear = crear;
        s.ZUVGLvPermisoUsuariosEditar = editar;
        s.ZUVGLvPermisoUsuariosEliminar = eliminar;
    }

    static QStringList lista(QWidget *w) { return columnaLista(w, "DataValue"); }
    // The pictures of a row of the permission grid: C granted, N not granted,
    // X not available, - none.
    static QString fila(QWidget *w, int f)
    {
        auto *g = hijo<ui::Rejilla>(w, "PermisosLST");
        const ui::ListaImagenes &i = g->imagenes();
        QString r;
        for (int d = 1; d <= 5; ++d) {
            const int icono = g->iconoCelda(f, d);
            // The position given by indice() is one higher than the number iconoCelda() returns,
            // hence the - 1. The '?' keeps an unexpected picture visible in the failed comparison
            // instead of letting it pass as one of the known states.
            r += icono == i.indice("icoEstadoON") - 1    ? 'C'
                 : icono == i.indice("icoEstadoOFF") - 1 ? 'N'
                 : icono == i.indice("icoEstadoOX") - 1  ? 'X'
                 : icono == -1                           ? '-'
                                                         : '?';
        }
        return r;
    }
    // Rows and columns count from 1 as in the rest of the grid's interface, while the model counts
    // from 0: clic(w, "PermisosLST", 2, 3) reaches index(1, 2).
    static void clic(QWidget *w, const char *rejilla, int f, int c)
    {
        auto *g = hijo<ui::Rejilla>(w, rejilla);
        // The cell's rectangle is only dependable once the window has been laid out and exposed,
        // so a window that is still hidden is shown first.
        if (!w->isVisible()) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
        }
        const QRect r = g->visualRect(g->model()->index(f - 1, c - 1));
        // The click goes to the viewport, because an item view receives its mouse events there and
        // visualRect() is given in the viewport's coordinates.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    static qint64 fondo(QWidget *w, const char *marco)
    {
        return hijo<QWidget>(w, marco)->property("BackColor").toLongLong();
    }

    // Both roads of this window that set a password keep the one rule: 4 to
    // 10 characters, typed and taken as typed, never cut to fit.
    static void largos()
    {
        // This must come first: it brings the columns "clave" and "aceptada", and a row cannot be
        // added before its columns exist.
        TecladoClave::tablaLargos();
        // Twelve characters as typed, but ten between the blanks, and accepted: the blanks around
        // a password do not count towards the limit.
        QTest::addRow("12 con blancos alrededor") << " abcdefghij " << true;
    }

    // The form must be in its creating state. The pair is queued before the save because the
    // password dialog opens inside proFormDatos_Guardar(). When the name is refused first, the
    // pair stays in m_claves until init() clears it.
    bool guardarNueva(APLwUsuarios &w, const QString &nombre, const QString &clave = "abc1")
    {
        campo(&w, 1)->setText(nombre);
        m_claves << qMakePair(clave, clave);
        return w.proFormDatos_Guardar();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(app::instalarPrograma().isEmpty());
        m_alEjecutar = plataforma().alEjecutar;
    }

    void init()
    {
        // Documents go before patients because they refer to them by NoHistoria; in this order the
        // deletes hold even where the database enforces that link.
        QVERIFY(m_clinica->ejecutar("DELETE FROM Documentos"));
        QVERIFY(m_clinica->ejecutar("DELETE FROM Pacientes"));
        // The built-in account survives since the tests sign in as it and some try to change or
        // duplicate it. They may not leave it altered, as nothing here restores it.
        QVERIFY(m_clinica->ejecutar("DELETE FROM Usuarios WHERE Nombre <> 'Administrador'"));
        // The reset comes before the assignments, or it would wipe them. Each test thus starts
        // signed in as "Administrador" with full rights, and one that needs less takes rights away
        // before it builds its window.
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvConexionReferencia = m_clinica->cadenaReferencia();
        s.ZUVGLvUsuarioNombre = "Administrador";
        s.ZUVGLvPermisoUsuariosAcceso = true;
        s.ZUVGLvPermisosEditables = true;
        derechos(true, true, true);
        plataforma().mensajes.clear();
        // Answers can be left over: nombresParecidos queues a "No" that an accepted name never
        // uses, and the next test would receive it for a question of its own.
        plataforma().respuestas.clear();
        plataforma().dialogos.clear();
        m_claves.clear();
        m_dialogosRechazados = 0;
        // Installed anew each time because some tests put in handlers that capture their local
        // variables by reference; those variables are gone once the test ends.
        plataforma().alEjecutar = [this](QDialog &d) {
            if (d.objectName() != "DialogoClaveNueva")
                return m_alEjecutar(d);
            // No pair queued means the person cancels. A password dialog that a test did not
            // expect therefore closes without storing anything, and shows up in
            // plataforma().dialogos.
            if (m_claves.isEmpty())
                return int(QDialog::Rejected);
            // Taken out before the dialog is filled, so that a pair serves one dialog and the next
            // dialog gets the next pair.
            const auto c = m_claves.takeFirst();
            const int resultado = TecladoClave::llenar(d, {c.first, c.second});
            if (resultado != QDialog::Accepted)
                ++m_dialogosRechazados;
            return resultado;
        };
        // Removed so that whatever contrasenaConF10 finds in the log was written during that test.
        QFile::remove(m_clinica->programa() + "SE.log");
    }

    void nuevaCuentaGuardadaAlInstante()
    {
        APLwUsuarios w;
        QCOMPARE(w.windowTitle(), QString("Usuarios"));
        // 1 is the form's state while creating an account and 2 while editing a stored one; the
        // tests use this number to see which of the two a save or a deletion leaves behind.
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 1);
        QCOMPARE(campo(&w, 2)->text(), QString("Accesible"));
        // The starting grid and the stored texts can be read side by side: row 3 "CCXXC" is saved
        // as "1;1;0;0;1", row 7 "CCCNC" as "1;1;1;0;1" and row 5 "N----" as "0;0;0;0;0". Not
        // granted, not available and no picture are all stored as 0.
        QCOMPARE(fila(&w, 3), QString("CCXXC"));
        QCOMPARE(fila(&w, 7), QString("CCCNC"));
        QCOMPARE(fila(&w, 5), QString("N----"));
        QCOMPARE(hijo<ui::Rejilla>(&w, "GestionarLST")->celda(1, 1), QString("TODOS"));

        QVERIFY(guardarNueva(w, "Nueva", " abc1 "));
        QCOMPARE(plataforma().dialogos, QStringList{"DialogoClaveNueva"});
        const QString cero = "0;0;0;0;0", uno = "1;1;1;1;1";
        QCOMPARE(textos("Nueva"), (QStringList{cero, uno, "1;1;0;0;1", uno, cero, cero, "1;1;1;0;1",
                                               cero, cero, cero}));
        QVERIFY(guardado("Nueva", "AccesoKX").toBool());
        // A password given by somebody else leaves Activo false; largoDeLaClaveConF10 shows the
        // same after F10, together with the sign-in asking its owner to renew it.
        QVERIFY(!guardado("Nueva", "Activo").toBool());
        QCOMPARE(guardado("Nueva", "KXpreferenciaDCMostrar").toString(), QString("Todos"));
        // An Argon2id hash carries its own salt, so two hashes of one password differ and the text
        // cannot be compared with an expected value. The test verifies instead: " abc1 " was typed
        // and "ABC1" matches, so outer blanks and case do not matter.
        const QString hash = guardado("Nueva", "Contraseña").toString();
        QVERIFY(hash.startsWith("$argon2id$"));
        QCOMPARE(data::Clave::verificar(hash, "ABC1"), data::Clave::Verificacion::Correcta);
        // A stored account leaves 9 as the pending refresh. The cancelled save in
        // sinClaveInicialNoHayCuenta leaves 0, so other windows are told nothing when nothing
        // changed.
        QCOMPARE(data::sesion().refrescoPendiente(), 9);
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
        QCOMPARE(boton(&w, "BotonGuardar")->text(), QString("Guardado"));
        QVERIFY(lista(&w).contains("Nueva"));
        QVERIFY(plataforma().mensajes.isEmpty());
    }

    void sinClaveInicialNoHayCuenta()
    {
        // Nothing is queued in m_claves, so the handler from init() rejects the dialog. The
        // password is asked before the row is written, which is why cancelling leaves neither an
        // account without password nor a changed form state.
        APLwUsuarios w;
        const int antes = cuenta();
        campo(&w, 1)->setText("Sin Clave");
        QVERIFY(!w.proFormDatos_Guardar()); // the dialog is cancelled
        QCOMPARE(plataforma().dialogos, QStringList{"DialogoClaveNueva"});
        QCOMPARE(cuenta(), antes);
        QCOMPARE(boton(&w, "BotonGuardar")->text(), QString("Guardar"));
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 1);
        QCOMPARE(data::sesion().refrescoPendiente(), 0);
    }

    void mostrarYGuardarTextos()
    {
        QVERIFY(m_clinica->agregarUsuario("Ana", "clave1"));
        // Mixed spellings of yes and no. TRUE, -1 and 2 read as granted, FALSE and 0 as not,
        // giving "CNCNC"; the save further down rewrites the text in one form, "1;0;1;0;1".
        QVERIFY(permisos("Ana", "ZUVpermisosPacientes", "TRUE;FALSE;-1;0;2"));
        QVERIFY(permisos("Ana", "ZUVpermisosEntidades", "0;0;0;0;0"));
        QVERIFY(permisos("Ana", "KXpermisosAdjuntos", "1;1;0;0;1"));
        // A NULL text reads like a text of five zeros: row 4 shows "NXXXX" and is saved as
        // "0;0;0;0;0".
        QVERIFY(m_clinica->ejecutar(
            "UPDATE Usuarios SET KXpermisosOcupaciones = NULL WHERE Nombre = ?", {"Ana"}));
        APLwUsuarios w;
        w.proFormDatos_Mostrar("Nombre", "Ana");
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
        QCOMPARE(fila(&w, 7), QString("CNCNC"));
        // With the first right off, the other four become not available instead of merely not
        // granted. Row 2 has its first right on, so its zeros show as N and can be switched.
        QCOMPARE(fila(&w, 8), QString("NXXXX"));
        QCOMPARE(fila(&w, 2), QString("CCNNC"));
        QCOMPARE(fila(&w, 4), QString("NXXXX"));
        QCOMPARE(fila(&w, 5), QString("C----"));
        auto *g = hijo<ui::Rejilla>(&w, "PermisosLST");
        // The name cell follows the first right as well: row 7, which has it, is drawn in one
        // colour and row 8, which lacks it, in another.
        QCOMPARE(ui::vbColor(g->colorCelda(7, 1)), ui::ColorVB(3813420));
        QCOMPARE(ui::vbColor(g->colorCelda(8, 1)), ui::ColorVB(12632256));
        QCOMPARE(g->celda(7, "CampoNombre"), QString("ZUVpermisosPacientes"));

        // Clicks switch the switchable cells, mark the change; the save rewrites every text.
        clic(&w, "PermisosLST", 2, 3);
        QVERIFY(w.ZUVCATvFormDatosCambios());
        QCOMPARE(fila(&w, 2), QString("CCCNC"));
        clic(&w, "PermisosLST", 8, 2); // not available: stays
        QCOMPARE(fila(&w, 8), QString("NXXXX"));
        QVERIFY(w.proFormDatos_Guardar());
        QCOMPARE(guardado("Ana", "ZUVpermisosPacientes").toString(), QString("1;0;1;0;1"));
        QCOMPARE(guardado("Ana", "KXpermisosAdjuntos").toString(), QString("1;1;1;0;1"));
        QCOMPARE(guardado("Ana", "KXpermisosOcupaciones").toString(), QString("0;0;0;0;0"));
        // The row shows a picture in its first column alone, yet the stored text keeps five
        // fields.
        QCOMPARE(guardado("Ana", "KXpermisosConfiguracion").toString(), QString("1;0;0;0;0"));
        // The password stays as it was; nothing asked it.
        QCOMPARE(data::Clave::verificar(guardado("Ana", "Contraseña").toString(), "CLAVE1"),
                 data::Clave::Verificacion::Correcta);
        QVERIFY(plataforma().dialogos.isEmpty());
    }

    void predefinidosYGestionar()
    {
        QVERIFY(m_clinica->agregarUsuario("Ana", "clave1"));
        APLwUsuarios w;
        w.proFormDatos_Mostrar("Nombre", "Ana");
        boton(&w, "BotonPermisosTodos")->click();
        QVERIFY(w.ZUVCATvFormDatosCambios());
        QVERIFY(w.proFormDatos_Guardar());
        const QString uno = "1;1;1;1;1", acceso = "1;0;0;0;0";
        // Granting everything cannot grant what a row does not offer: the third text stays
        // "1;1;0;0;1", and the fifth, sixth and tenth keep the first right alone.
        QCOMPARE(textos("Ana"),
                 (QStringList{uno, uno, "1;1;0;0;1", uno, acceso, acceso, uno, uno, uno, acceso}));
        boton(&w, "BotonPermisosNinguno")->click();
        QVERIFY(w.proFormDatos_Guardar());
        // Ten texts, one per permission column. With the first right of each row gone, the rest
        // are stored as zeros too.
        QCOMPARE(textos("Ana"), QStringList(10, "0;0;0;0;0"));

        // "TODOS" off (an emptied form) refuses the save by its frame alone.
        w.proFormDatos_Limpiar();
        campo(&w, 1)->setText("Ana");
        campo(&w, 2)->setText("Accesible");
        QVERIFY(!w.proFormDatos_Guardar());
        QCOMPARE(fondo(&w, "GestionarFRM"), 5987062);
        QVERIFY(plataforma().mensajes.isEmpty());
        clic(&w, "GestionarLST", 1, 1);
        QVERIFY(w.permisos().todos());
    }

    void listaYBusqueda()
    {
        QVERIFY(m_clinica->agregarUsuario("Ana", "clave1"));
        QVERIFY(m_clinica->agregarUsuario("Mariana", "clave1", false));
        QVERIFY(m_clinica->agregarUsuario("Juliana", "clave1"));
        QVERIFY(m_clinica->agregarUsuario("Beto", "clave1"));
        APLwUsuarios w;
        // Alphabetical, although Mariana and Juliana were added before Beto. "Administrador" is in
        // the table but not in this list.
        QCOMPARE(lista(&w), (QStringList{"Ana", "Beto", "Juliana", "Mariana"}));
        hijo<QLineEdit>(&w, "ListaDatosBuscarTXT")->setText("ANA");
        // The search finds the text anywhere in the name and in any case: "ANA" matches the end of
        // Juliana and Mariana, and only Beto drops out.
        QCOMPARE(lista(&w), (QStringList{"Ana", "Juliana", "Mariana"}));

        // Another case and blanks around: the same name, told before any password is asked.
        const int antes = cuenta();
        // Answers the offer that comes with the duplicate message. "No" leaves the form as typed;
        // administradorNoSeToca follows the "Sí" road, which loads the existing account.
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        campo(&w, 1)->setText("  aNA ");
        QVERIFY(!w.proFormDatos_Guardar());
        QCOMPARE(plataforma().textos(), QStringList{core::kYaExiste});
        QVERIFY(plataforma().dialogos.isEmpty());
        QCOMPARE(cuenta(), antes);
    }

    // The same duplicate on the unsaved-changes question's "Sí": the offer
    // is the one box after the question.
    void repetidoAlSalir()
    {
        QVERIFY(m_clinica->agregarUsuario("Ana", "clave1"));
        APLwUsuarios w;
        const int antes = cuenta();
        campo(&w, 1)->setText("ana");
        // The answers are used in the order queued: "Sí" to saving the changes, then "No" to the
        // duplicate's offer. Since the save failed, the confirmation returns false and the window
        // must not be left, or the typed data would be lost.
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        QVERIFY(!w.proFormDatos_ConfirmarSalida());
        QCOMPARE(plataforma().textos(), (QStringList{core::kCambiosSinGuardar, core::kYaExiste}));
        QVERIFY(plataforma().dialogos.isEmpty());
        QCOMPARE(cuenta(), antes);
    }

    void nombrePropioYRenombrar()
    {
        APLwUsuarios w;
        QVERIFY(guardarNueva(w, " juan  pérez "));
        // The name is trimmed and capitalised before it is stored, while the two blanks inside
        // stay. The field shows the stored form, so the next save compares against the real key.
        QCOMPARE(guardado("Juan  Pérez", "Nombre").toString(), QString("Juan  Pérez"));
        QCOMPARE(campo(&w, 1)->text(), QString("Juan  Pérez"));
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
        QCOMPARE(boton(&w, "BotonGuardar")->text(), QString("Guardado"));
        QVERIFY(plataforma().mensajes.isEmpty());

        const int antes = cuenta();
        // The form is now editing, so this save renames the row: the count stays, the old name is
        // gone and valorCargado(1) moves to the new one. The notice about signing in again belongs
        // to the rename; the creation above gave no message.
        campo(&w, 1)->setText("juan pablo");
        QVERIFY(w.proFormDatos_Guardar());
        QCOMPARE(plataforma().textos(),
                 QStringList{"La información ha sido guardada. ESTE USUARIO debe cerrar sesión "
                             "inmediatamente e iniciar de nuevo para no presentar novedades con "
                             "el anterior nombre"});
        QCOMPARE(cuenta(), antes);
        QVERIFY(guardado("Juan  Pérez", "Nombre").isNull());
        QCOMPARE(w.valorCargado(1), QString("Juan Pablo"));
        QVERIFY(lista(&w).contains("Juan Pablo"));
        QVERIFY(!lista(&w).contains("Juan  Pérez"));
    }

    void nombresRechazados_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("mensaje");
        // A blank name is marked by its border and nothing else. The other rows hold characters or
        // sequences the rule forbids, and those are explained in a message as well.
        QTest::addRow("vacío") << "   " << false;
        QTest::addRow("barra") << "ana/luis" << true;
        QTest::addRow("puntos") << "ana..luis" << true;
        QTest::addRow("comodín") << "ana*" << true;
    }
    void nombresRechazados()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, mensaje);
        APLwUsuarios w;
        const int antes = cuenta();
        campo(&w, 1)->setText(nombre);
        QVERIFY(!w.proFormDatos_Guardar());
        QCOMPARE(cuenta(), antes);
        QCOMPARE(hijo<QFrame>(&w, "ItemBorde(1)")->property("BorderColor").toLongLong(), 5987062);
        QCOMPARE(plataforma().mensajes.size(), mensaje ? 1 : 0);
        // The name is judged before the password is asked, so nobody types a password for an
        // account that cannot be created.
        QVERIFY(plataforma().dialogos.isEmpty());
    }

    void administradorNoSeToca()
    {
        QVERIFY(m_clinica->agregarUsuario("Ana", "clave1"));
        APLwUsuarios w;
        // As a new account: the duplicate; Yes shows the built-in account.
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        campo(&w, 1)->setText(" administrador ");
        QVERIFY(!w.proFormDatos_Guardar());
        QCOMPARE(plataforma().textos(), QStringList{core::kYaExiste});
        QCOMPARE(campo(&w, 1)->text(), QString("Administrador"));
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
        QCOMPARE(boton(&w, "BotonGuardar")->text(), QString("Guardado"));

        const QString guarda = APLwUsuarios::kGuardaAdministrador;
        QVERIFY(!w.proFormDatos_Guardar());
        w.proFormDatos_Eliminar();
        // The messages have not been cleared, so the list is cumulative: the duplicate, then the
        // guard once for the save and once for the deletion. The deletion stops before its usual
        // question.
        QCOMPARE(plataforma().textos(), (QStringList{core::kYaExiste, guarda, guarda}));
        QTest::keyClick(&w, Qt::Key_F10);
        // Still three: F10 on the built-in account neither says anything nor opens the password
        // dialog.
        QCOMPARE(plataforma().mensajes.size(), 3);
        QVERIFY(plataforma().dialogos.isEmpty());
        QCOMPARE(data::Clave::verificar(guardado("Administrador", "Contraseña").toString(),
                                        ClinicaPrueba::claveAdministrador()),
                 data::Clave::Verificacion::Correcta);

        // A rename to it is a duplicate too.
        w.proFormDatos_Mostrar("Nombre", "Ana");
        campo(&w, 1)->setText("ADMINISTRADOR");
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        QVERIFY(!w.proFormDatos_Guardar());
        QCOMPARE(plataforma().textos().last(), QString(core::kYaExiste));
        QCOMPARE(guardado("Ana", "Nombre").toString(), QString("Ana"));

        // Agregar afterwards saves a new account normally.
        w.proFormDatos_Nuevo();
        QVERIFY(guardarNueva(w, "Otra"));
    }

    void contrasenaConF10()
    {
        QVERIFY(m_clinica->agregarUsuario("Ana", "vieja1"));
        APLwUsuarios w;
        w.proFormDatos_Mostrar("Nombre", "Ana");
        // Kept as text on purpose. Hashing again, even the same password, would give another text
        // because of the salt, so equality later proves that nothing was written.
        const QString antes = guardado("Ana", "Contraseña").toString();
        // Too short, then repeated wrong: the dialog stays, nothing is stored;
        // the length is told in the rule's words, the mismatch by its border.
        m_claves << qMakePair(QString("ab"), QString("ab"));
        QTest::keyClick(&w, Qt::Key_F10);
        m_claves << qMakePair(QString("abcd"), QString("abce"));
        QTest::keyClick(&w, Qt::Key_F10);
        QCOMPARE(m_dialogosRechazados, 2);
        QCOMPARE(guardado("Ana", "Contraseña").toString(), antes);
        // Two refusals but one message: "ab" is shorter than 4 characters and gets the rule, while
        // "abcd" against "abce" is not put into words.
        QCOMPARE(plataforma().textos(), QStringList{core::kReglaContrasena});
        plataforma().mensajes.clear();

        m_claves << qMakePair(QString(" abc1 "), QString(" abc1 "));
        QTest::keyClick(&w, Qt::Key_F10, Qt::ShiftModifier);
        const QString hash = guardado("Ana", "Contraseña").toString();
        QVERIFY(hash.startsWith("$argon2id$"));
        QCOMPARE(data::Clave::verificar(hash, "ABC1"), data::Clave::Verificacion::Correcta);
        QCOMPARE(data::Clave::verificar(hash, "abc1"), data::Clave::Verificacion::Correcta);
        QVERIFY(plataforma().mensajes.isEmpty());
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
        // A new password changes nothing that other windows show, so no refresh is left pending,
        // unlike a saved or deleted account.
        QCOMPARE(data::sesion().refrescoPendiente(), 0);

        // Apostrophes never reach a password.
        m_claves << qMakePair(QString("o'k12"), QString("ok12"));
        QTest::keyClick(&w, Qt::Key_F10);
        QCOMPARE(data::Clave::verificar(guardado("Ana", "Contraseña").toString(), "OK12"),
                 data::Clave::Verificacion::Correcta);

        // The account gone meanwhile: the one gone-record message, no error
        // of this computer, and no password anywhere in the log.
        QVERIFY(m_clinica->ejecutar("DELETE FROM Usuarios WHERE Nombre = 'Ana'"));
        m_claves << qMakePair(QString("secreta9"), QString("secreta9"));
        // The count is taken before the key press, since the fixture may already hold earlier
        // errors; what matters is that this action adds none.
        const qsizetype errores = m_clinica->erroresMostrados().size();
        plataforma().mensajes.clear();
        QTest::keyClick(&w, Qt::Key_F10);
        QCOMPARE(m_clinica->erroresMostrados().size(), errores);
        QCOMPARE(plataforma().textos(), QStringList{core::textoRegistroAusente("la cuenta 'Ana'")});
        // The list is read again, as after every "gone".
        QVERIFY(!lista(&w).contains("Ana"));
        QFile log(m_clinica->programa() + "SE.log");
        // The log may not exist, as init() removed it and perhaps nothing was written; then there
        // is nothing to check. It is compared in upper case because the password must not appear
        // in any spelling.
        if (log.open(QIODevice::ReadOnly)) {
            const QByteArray linea = log.readAll();
            QVERIFY(!linea.toUpper().contains("SECRETA9"));
            QVERIFY(!linea.contains("$argon2id$"));
        }

        // While creating nothing happens.
        w.proFormDatos_Nuevo();
        plataforma().dialogos.clear();
        QTest::keyClick(&w, Qt::Key_F10);
        QVERIFY(plataforma().dialogos.isEmpty());
    }

    void contrasenaSoloAdministrador()
    {
        QVERIFY(m_clinica->agregarUsuario("Ana", "clave1"));
        QVERIFY(m_clinica->agregarUsuario("Beto", "clave2"));
        // Ana keeps the full rights set by init(), so what refuses her is her name and not a
        // missing right. The queued pair would change Beto's password if the dialog did open, and
        // the last check would notice.
        data::sesion().ZUVGLvUsuarioNombre = "Ana";
        APLwUsuarios w;
        w.proFormDatos_Mostrar("Nombre", "Beto");
        m_claves << qMakePair(QString("abc1"), QString("abc1"));
        QTest::keyClick(&w, Qt::Key_F10);
        QCOMPARE(plataforma().textos(), QStringList{core::kSinPermiso});
        QVERIFY(plataforma().dialogos.isEmpty());
        QCOMPARE(data::Clave::verificar(guardado("Beto", "Contraseña").toString(), "clave2"),
                 data::Clave::Verificacion::Correcta);
    }

    void sinAccesoNoHayVentana()
    {
        data::sesion().ZUVGLvPermisoUsuariosAcceso = false;
        QCOMPARE(core::crearVentana(core::VentanaUsuarios, nullptr), nullptr);
        QCOMPARE(plataforma().textos(), QStringList{core::kSinPermiso});
    }

    void derechosEnCadaAccion()
    {
        QVERIFY(m_clinica->agregarUsuario("Ana", "clave1"));
        const int antes = cuenta();
        // Set before the window is built, because the constructor already picks the starting state
        // from the rights: 0 here, neither creating nor editing.
        derechos(false, false, false);
        {
            APLwUsuarios w;
            QCOMPARE(w.ZUVLCvFormDatosProceso(), 0);
            QVERIFY(!boton(&w, "BotonAgregar")->isEnabled());
            QVERIFY(!hijo<QFrame>(&w, "PermisosFRM")->isEnabled());
            QCOMPARE(fondo(&w, "PermisosFRM"), 16250356);
            // The methods are called directly, past the disabled controls, so the refusal has to
            // come from the actions themselves. Together these calls give the same message three
            // times.
            w.proFormDatos_Nuevo();
            campo(&w, 1)->setText("Forzada");
            QVERIFY(!w.proFormDatos_Guardar());
            w.proFormDatos_Mostrar("Nombre", "Ana");
            campo(&w, 2)->setText("No accesible");
            QVERIFY(!w.proFormDatos_Guardar());
            // Queued so that a deletion that did ask would be confirmed and go through, which the
            // count below would show.
            plataforma().respuestas.enqueue(ui::Respuesta::Si);
            w.proFormDatos_Eliminar();
            QCOMPARE(plataforma().textos(), QStringList(3, core::kSinPermiso));
            QVERIFY(plataforma().dialogos.isEmpty());
        }
        QCOMPARE(cuenta(), antes);
        QVERIFY(guardado("Ana", "AccesoKX").toBool());

        // A backup copy: the grid takes no clicks, even on an unlocked form.
        derechos(true, true, true);
        // This session flag is separate from the rights: with all of them granted, neither a click
        // nor the button that clears everything changes row 1 or marks a change.
        data::sesion().ZUVGLvPermisosEditables = false;
        APLwUsuarios w;
        w.proFormDatos_Mostrar("Nombre", "Ana");
        clic(&w, "PermisosLST", 1, 1);
        boton(&w, "BotonPermisosNinguno")->click();
        QCOMPARE(fila(&w, 1), QString("CCCCC"));
        QVERIFY(!w.ZUVCATvFormDatosCambios());
    }

    void ultimoAdministrador()
    {
        QVERIFY(m_clinica->agregarUsuario("Ana", "clave1"));
        QVERIFY(m_clinica->agregarUsuario("Beto", "clave2"));
        // The third field is Editar, so Ana can open the accounts but not change them, which
        // leaves Beto as the one who can. The built-in account does not count for this rule. The
        // session still grants full rights, so the refusals below come from the rule.
        QVERIFY(permisos("Ana", "ZUVpermisosUsuarios", "1;1;0;1;1")); // no Editar
        data::sesion().ZUVGLvUsuarioNombre = "Ana";
        const QString ultimo = APLwUsuarios::kUltimoAdministrador;
        APLwUsuarios w;
        w.proFormDatos_Mostrar("Nombre", "Beto");
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        w.proFormDatos_Eliminar();
        QCOMPARE(plataforma().textos().last(), ultimo);
        QCOMPARE(guardado("Beto", "Nombre").toString(), QString("Beto"));
        // Taking Beto's access to this program is the same.
        hijo<QLabel>(&w, "ItemImagen(2)")->setEnabled(true);
        QTest::mouseClick(hijo<QLabel>(&w, "ItemImagen(2)"), Qt::LeftButton);
        QVERIFY(!w.proFormDatos_Guardar());
        QCOMPARE(plataforma().textos().last(), ultimo);
        QVERIFY(guardado("Beto", "AccesoKX").toBool());

        // Signed in as Beto, the only one: clearing his own Editar on "Usuarios".
        data::sesion().ZUVGLvUsuarioNombre = "Beto";
        // Showing Beto again discards the access change refused above, so the next refusal is
        // about the permission alone.
        w.proFormDatos_Mostrar("Nombre", "Beto");
        clic(&w, "PermisosLST", 9, 3);
        QCOMPARE(fila(&w, 9), QString("CCNCC"));
        QVERIFY(!w.proFormDatos_Guardar());
        QCOMPARE(plataforma().textos().last(), ultimo);
        QCOMPARE(guardado("Beto", "ZUVpermisosUsuarios").toString(), QString("1;1;1;1;1"));

        // With Ana able to administer too, it goes through; "Administrador" never needs one.
        QVERIFY(permisos("Ana", "ZUVpermisosUsuarios", "1;1;1;1;1"));
        // The form is the same one that was refused; just Ana's row has changed. The rule
        // therefore has to be looked up in the database at each save and not remembered from when
        // the account was shown.
        QVERIFY(w.proFormDatos_Guardar());
        QCOMPARE(guardado("Beto", "ZUVpermisosUsuarios").toString(), QString("1;1;0;1;1"));
        // Beto has just lost Editar, so Ana is now the last one able to administer. Signed in as
        // "Administrador" her deletion still goes through.
        data::sesion().ZUVGLvUsuarioNombre = "Administrador";
        w.proFormDatos_Mostrar("Nombre", "Ana");
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        w.proFormDatos_Eliminar();
        QVERIFY(guardado("Ana", "Nombre").isNull());
    }

    void autorDeDocumentos()
    {
        QVERIFY(m_clinica->agregarUsuario("Ana", "clave1"));
        // The document names its author by account name. Deleting or renaming Ana would leave it
        // pointing at nobody, so both are refused with the same message.
        QVERIFY(documentoDe("Ana"));
        const QString autor = APLwUsuarios::mensajeAutor("Ana");
        APLwUsuarios w;
        w.proFormDatos_Mostrar("Nombre", "Ana");
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        w.proFormDatos_Eliminar();
        QCOMPARE(plataforma().textos().last(), autor);
        campo(&w, 1)->setText("Ana María");
        QVERIFY(!w.proFormDatos_Guardar());
        QCOMPARE(plataforma().textos().last(), autor);
        QCOMPARE(guardado("Ana", "Nombre").toString(), QString("Ana"));
        QCOMPARE(data::sesion().refrescoPendiente(), 0);
        // Leaving the account without access is allowed.
        campo(&w, 1)->setText("Ana");
        hijo<QLabel>(&w, "ItemImagen(2)")->setEnabled(true);
        QTest::mouseClick(hijo<QLabel>(&w, "ItemImagen(2)"), Qt::LeftButton);
        QVERIFY(w.proFormDatos_Guardar());
        QVERIFY(!guardado("Ana", "AccesoKX").toBool());
    }

    void eliminar_data()
    {
        QTest::addColumn<bool>("crear");
        QTest::addRow("con Crear") << true;
        QTest::addRow("sin Crear") << false;
    }
    void eliminar()
    {
        QFETCH(bool, crear);
        QVERIFY(m_clinica->agregarUsuario("Ana", "clave1"));
        derechos(crear, true, true);
        APLwUsuarios w;
        w.proFormDatos_Mostrar("Nombre", "Ana");
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        w.proFormDatos_Eliminar();
        QCOMPARE(plataforma().textos(),
                 QStringList{"¿Está seguro de eliminar la información de 'Ana'?"});
        QVERIFY(guardado("Ana", "Nombre").isNull());
        QCOMPARE(data::sesion().refrescoPendiente(), 9);
        QVERIFY(!lista(&w).contains("Ana"));
        // After a deletion the form goes back to creating when the user may create. Without that
        // right it stays in state 2, empty and with the name field disabled, so nothing can be
        // typed into it.
        QCOMPARE(w.ZUVLCvFormDatosProceso(), crear ? 1 : 2);
        QCOMPARE(campo(&w, 1)->text(), QString());
        QCOMPARE(campo(&w, 1)->isEnabled(), crear);
    }

    void borradaEnOtraConexion()
    {
        QVERIFY(m_clinica->agregarUsuario("Ana", "clave1"));
        APLwUsuarios w;
        w.proFormDatos_Mostrar("Nombre", "Ana");
        QVERIFY(m_clinica->ejecutar("DELETE FROM Usuarios WHERE Nombre = 'Ana'"));
        const qsizetype errores = m_clinica->erroresMostrados().size();
        // A changed name makes this an update of a row that no longer exists. The message names
        // 'Ana', the account that was loaded, and not the name typed.
        campo(&w, 1)->setText("Ana Luz");
        QVERIFY(!w.proFormDatos_Guardar());
        // Another workstation's doing: the one gone-record message, no error window.
        QCOMPARE(m_clinica->erroresMostrados().size(), errores);
        QCOMPARE(plataforma().textos().last(), core::textoRegistroAusente("la cuenta 'Ana'"));
        // The update that finds no row must not turn into an insert, which would bring a deleted
        // account back. The typed name stays in the field so the person does not lose it.
        QVERIFY(guardado("Ana Luz", "Nombre").isNull());
        QVERIFY(!lista(&w).contains("Ana"));
        QCOMPARE(campo(&w, 1)->text(), QString("Ana Luz"));
    }

    void derechosEnElSiguienteInicio()
    {
        QVERIFY(m_clinica->agregarUsuario("Ana", "clave1"));
        // Loads Ana's stored rights into the session, as a sign-in does. The same call at the end
        // is the comparison point.
        QVERIFY(core::funBD_Datos("Ana"));
        data::Sesion &s = data::sesion();
        QVERIFY(s.ZUVGLvPermisoEntidadesAcceso && s.ZUVGLvPermisoEntidadesEditar);
        QVERIFY(s.ZUVGLvPermisoUsuariosAcceso);
        s.ZUVGLvUsuarioNombre = "Ana";
        {
            APLwUsuarios w;
            w.proFormDatos_Mostrar("Nombre", "Ana");
            // Switching off the first right of row 8 takes the other four with it, so the stored
            // text becomes five zeros.
            clic(&w, "PermisosLST", 8, 1);
            QVERIFY(w.proFormDatos_Guardar());
        }
        QCOMPARE(guardado("Ana", "ZUVpermisosEntidades").toString(), QString("0;0;0;0;0"));
        // Saving changes the row but not the running session, even for one's own account; the new
        // rights arrive when funBD_Datos() reads them again.
        QVERIFY(s.ZUVGLvPermisoEntidadesAcceso && s.ZUVGLvPermisoEntidadesEditar);
        QVERIFY(core::funBD_Datos("Ana"));
        QVERIFY(!s.ZUVGLvPermisoEntidadesAcceso && !s.ZUVGLvPermisoEntidadesEditar);
    }

    // The program's own wiring: the launcher opens the window, and an account
    // made there signs in with its initial password only, then chooses its own.
    void cuentaNuevaEnElPrograma()
    {
        // The results leave the handler through these variables. QVERIFY and QCOMPARE return
        // without a value on failure, so they cannot be used inside a lambda that returns an int.
        QString nombre;
        bool guardada = false;
        plataforma().dialogos.clear();
        // A copy of the handler from init(), needed because the password dialog opens while the
        // accounts window is running and still has to be filled from m_claves.
        auto anterior = plataforma().alEjecutar;
        plataforma().alEjecutar = [&](QDialog &d) {
            if (d.objectName() != "APLwUsuarios")
                return anterior(d);
            auto &w = static_cast<APLwUsuarios &>(d);
            // Row 8 starts at zero for a new account, so the first click is what makes its other
            // cells switchable. After the second one the text is "1;0;1;0;0", which the session
            // checks at the end read back as access and Editar without Crear or Eliminar.
            clic(&w, "PermisosLST", 8, 1); // "Entidades" on: its rights not granted
            clic(&w, "PermisosLST", 8, 3); // Editar
            nombre = w.metaObject()->className();
            guardada = guardarNueva(w, "carla ruiz", "Inicial1");
            return int(QDialog::Accepted);
        };
        core::proVentanaModalMostrar(core::VentanaUsuarios, 0, 0, 15000, 9000);
        QCOMPARE(nombre, QString("admin::APLwUsuarios"));
        QVERIFY(guardada);
        // The order shows the nesting: the launcher opens the window first, and the window opens
        // the password dialog during the save.
        QCOMPARE(plataforma().dialogos, (QStringList{"APLwUsuarios", "DialogoClaveNueva"}));

        const QString cadena = m_clinica->cadenaDatos();
        using core::InicioSesion::Estado;
        // The account's own name, an empty password and the initial one without its last digit
        // must all fail, so a new account has no easier way in than its exact password.
        for (const QString &otra : {QString("Carla Ruiz"), QString(), QString("inicial")})
            QCOMPARE(core::InicioSesion::comprobar(cadena, 0, false, "Carla Ruiz", otra).estado,
                     Estado::Diferente);
        const auto c = core::InicioSesion::comprobar(cadena, 0, false, "Carla Ruiz", "INICIAL1");
        QCOMPARE(c.estado, Estado::Correcta);
        // Verified in another case than typed, and still to be renewed, because the administrator
        // who set it knows it.
        QVERIFY(c.renovar);
        // The change dialog takes the verified password and wants a new one.
        core::CambioContrasena cambio("Carla Ruiz", cadena);
        // Takes the current password and then the new one twice. Once the owner has chosen it, the
        // sign-in no longer asks for a renewal.
        QCOMPARE(cambio.cambiar({"Inicial1", "propia1", "propia1", ""}),
                 core::CambioContrasena::Resultado::Cambiada);
        QVERIFY(!core::InicioSesion::comprobar(cadena, 0, false, "Carla Ruiz", "propia1").renovar);

        // The administrator sets another one with F10.
        m_claves << qMakePair(QString("abc1"), QString("abc1"));
        // Replaces the first handler, which would otherwise create the account a second time. This
        // one still hands the password dialog to the earlier handler, which uses the pair queued
        // above.
        plataforma().alEjecutar = [&](QDialog &d) {
            if (d.objectName() != "APLwUsuarios")
                return anterior(d);
            auto &w = static_cast<APLwUsuarios &>(d);
            w.proFormDatos_Mostrar("Nombre", "Carla Ruiz");
            QTest::keyClick(&w, Qt::Key_F10);
            return int(QDialog::Accepted);
        };
        core::proVentanaModalMostrar(core::VentanaUsuarios, 0, 0, 15000, 9000);
        // A password the administrator knows is the owner's to replace at once.
        const auto f = core::InicioSesion::comprobar(cadena, 0, false, "Carla Ruiz", "ABC1");
        QCOMPARE(f.estado, Estado::Correcta);
        QVERIFY(f.renovar);
        QVERIFY(core::funBD_Datos("Carla Ruiz"));
        const data::Sesion &s = data::sesion();
        QVERIFY(s.ZUVGLvPermisoEntidadesAcceso && s.ZUVGLvPermisoEntidadesEditar);
        QVERIFY(!s.ZUVGLvPermisoEntidadesCrear && !s.ZUVGLvPermisoEntidadesEliminar);
        // These come from the defaults of a new account: row 7 starts as "CCCNC", where the fourth
        // field is Eliminar, and row 9 starts with no rights, so there is no access to the
        // accounts.
        QVERIFY(s.ZUVGLvPermisoPacientesAcceso && !s.ZUVGLvPermisoPacientesEliminar);
        QVERIFY(!s.ZUVGLvPermisoUsuariosAcceso);
    }

    void largoDeLaClaveInicial_data() { largos(); }
    void largoDeLaClaveInicial()
    {
        QFETCH(QString, clave);
        QFETCH(bool, aceptada);
        APLwUsuarios w;
        const int antes = cuenta();
        QCOMPARE(guardarNueva(w, "Nueva", clave), aceptada);
        QCOMPARE(cuenta(), antes + (aceptada ? 1 : 0));
        QCOMPARE(plataforma().textos(),
                 aceptada ? QStringList() : QStringList{core::kReglaContrasena});
        // Verifying with the whole typed text shows that nothing was cut to fit. When refused, the
        // form is still creating, so the person can try again without starting over.
        if (aceptada) {
            QCOMPARE(data::Clave::verificar(guardado("Nueva", "Contraseña").toString(), clave),
                     data::Clave::Verificacion::Correcta);
            QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
        } else {
            QCOMPARE(m_dialogosRechazados, 1);
            QCOMPARE(w.ZUVLCvFormDatosProceso(), 1);
        }
    }

    void largoDeLaClaveConF10_data() { largos(); }
    void largoDeLaClaveConF10()
    {
        QFETCH(QString, clave);
        QFETCH(bool, aceptada);
        QVERIFY(m_clinica->agregarUsuario("Ana", "vieja1"));
        APLwUsuarios w;
        w.proFormDatos_Mostrar("Nombre", "Ana");
        m_claves << qMakePair(clave, clave);
        QTest::keyClick(&w, Qt::Key_F10);
        QCOMPARE(plataforma().dialogos, QStringList{"DialogoClaveNueva"});
        QCOMPARE(plataforma().textos(),
                 aceptada ? QStringList() : QStringList{core::kReglaContrasena});
        const QString cadena = m_clinica->cadenaDatos();
        using core::InicioSesion::Estado;
        // One of the two passwords must work whatever the row: the new one when it was accepted,
        // the old one when it was refused. A refusal thus cannot lock Ana out.
        const QString vale = aceptada ? clave : QString("vieja1");
        const auto c = core::InicioSesion::comprobar(cadena, 0, false, "Ana", vale);
        QCOMPARE(c.estado, Estado::Correcta);
        // Set by the administrator, the password must be replaced by its owner.
        QCOMPARE(c.renovar, aceptada);
        QCOMPARE(guardado("Ana", "Activo").toBool(), !aceptada);
    }

    // Enter accepts the password dialog as "Aceptar" does, Esc cancels it.
    void enterAceptaEscCancela_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("guardada");
        QTest::addRow("Enter") << int(Qt::Key_Return) << true;
        QTest::addRow("Enter del teclado numérico") << int(Qt::Key_Enter) << true;
        QTest::addRow("Esc") << int(Qt::Key_Escape) << false;
    }
    void enterAceptaEscCancela()
    {
        QFETCH(int, tecla);
        QFETCH(bool, guardada);
        APLwUsuarios w;
        const int antes = cuenta();
        // Differs from both Rejected (0) and Accepted (1), so the comparison fails if the dialog
        // never opens.
        int resultado = -2;
        // Stands in for the handler from init() because that one has no way to choose the closing
        // key. Both fields are filled in all the rows, so the key alone decides the outcome.
        plataforma().alEjecutar = [&](QDialog &d) {
            resultado = TecladoClave::llenar(d, {"inicial1", "inicial1"}, Qt::Key(tecla));
            return resultado;
        };
        campo(&w, 1)->setText("Nueva");
        QCOMPARE(w.proFormDatos_Guardar(), guardada);
        QCOMPARE(resultado, int(guardada ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(cuenta(), antes + (guardada ? 1 : 0));
        QVERIFY(plataforma().mensajes.isEmpty());
        if (guardada)
            QCOMPARE(data::Clave::verificar(guardado("Nueva", "Contraseña").toString(), "INICIAL1"),
                     data::Clave::Verificacion::Correcta);
    }

    // Names that would pass for another account in the sign-in list.
    void nombresParecidos_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("mensaje"); // "" when the account is stored
        // A name is turned down for one of two reasons, each with its own message: characters that
        // are not allowed, or a likeness to a stored account. The column says which one is
        // expected.
        const QString caracteres = admin::NombreCuenta::mensaje();
        const QString repetido = QString::fromUtf8(core::kYaExiste);
        QTest::addRow("espacio de ancho cero")
            << QString::fromUtf8("Admini\u200Bstrador") << caracteres;
        // The Cyrillic letter looks the same as the Latin A but is another character. A plain
        // comparison would find no duplicate, so names like this are stopped by their characters.
        QTest::addRow("a cirílica") << QString::fromUtf8("\u0410dministrador") << caracteres;
        QTest::addRow("o cirílica") << QString::fromUtf8("Administrad\u043Er") << caracteres;
        QTest::addRow("i sin punto") << QString::fromUtf8("Admin\u0131strador") << caracteres;
        QTest::addRow("ancho completo")
            << QString::fromUtf8("\uFF21\uFF44\uFF4D\uFF49\uFF4E\uFF49\uFF53\uFF54\uFF52"
                                 "\uFF41\uFF44\uFF4F\uFF52")
            << caracteres;
        // The override character makes the text run from right to left, so "rodartsinimdA" is
        // displayed as "Administrador".
        QTest::addRow("marca de dirección")
            << QString::fromUtf8("\u202ErodartsinimdA") << caracteres;
        QTest::addRow("espacio duro") << QString::fromUtf8("Ana\u00A0Luz") << caracteres;
        QTest::addRow("apóstrofo tipográfico") << QString::fromUtf8("O\u2019Neil") << caracteres;
        QTest::addRow("con tilde") << QString::fromUtf8("Ádministrador") << repetido;
        // The accent is a separate combining character after the s. It is ignored in the
        // comparison like the accent already joined to a letter in the row above.
        QTest::addRow("tilde aparte") << QString::fromUtf8("Adminis\u0301trador") << repetido;
        QTest::addRow("mayúsculas y blancos") << " ADMINISTRADOR  " << repetido;
        // Compared with "José Núñez" without accents or case, and with ñ counted as n, the two are
        // the same name.
        QTest::addRow("tildes de otra cuenta") << QString::fromUtf8("jose nunez") << repetido;
        QTest::addRow("dos blancos dentro") << QString::fromUtf8("Ana  Pérez") << repetido;
        // Accents and ñ are welcome in a name; they are set aside just for the comparison, and no
        // stored account resembles this one.
        QTest::addRow("letras con tilde y ñ") << QString::fromUtf8("María Ñúñez") << QString();
        QTest::addRow("punto, guion y cifras") << "Dr. Luis Gil-Paz 2" << QString();
        // Punctuation counts as a blank.
        QTest::addRow("punto al final") << QString::fromUtf8("Ana Pérez.") << repetido;
        QTest::addRow("guion entre palabras") << QString::fromUtf8("Ana-Pérez") << repetido;
        QTest::addRow("punto entre palabras") << QString::fromUtf8("Ana.Pérez") << repetido;
        QTest::addRow("punto al principio") << QString::fromUtf8(".Ana Pérez") << repetido;
        QTest::addRow("guion al final") << QString::fromUtf8("Ana Pérez-") << repetido;
        QTest::addRow("puntuación y mayúsculas") << QString::fromUtf8("JOSÉ-NÚÑEZ.") << repetido;
    }
    void nombresParecidos()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, mensaje);
        // No password: hashing one per row would only slow the test down.
        QVERIFY(m_clinica->agregarUsuario(QString::fromUtf8("José Núñez"), QString()));
        QVERIFY(m_clinica->agregarUsuario(QString::fromUtf8("Ana Pérez"), QString()));
        const int antes = cuenta();
        APLwUsuarios w;
        plataforma().respuestas.enqueue(ui::Respuesta::No); // the duplicate's offer
        // The pair queued here is used only when the name passes; otherwise it stays in m_claves,
        // which is why the number of dialogs tells whether the password was asked.
        const bool guardada = guardarNueva(w, nombre);
        QCOMPARE(guardada, mensaje.isEmpty());
        QCOMPARE(cuenta(), antes + (guardada ? 1 : 0));
        QCOMPARE(plataforma().textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        // No password was asked for a name that cannot be stored.
        QCOMPARE(plataforma().dialogos.size(), guardada ? 1 : 0);
        if (guardada) {
            QCOMPARE(lista(&w).count(w.valorCargado(1)), 1);
            return;
        }
        // The sign-in list offers nothing new.
        const auto cuentas = core::InicioSesion::listarCuentas(m_clinica->cadenaDatos());
        QVERIFY(cuentas.ok);
        // Just the two accounts added above, although the table holds "Administrador" as well.
        QCOMPARE(cuentas.cuentas.size(), 2);
    }

    // An account stored under an older name rule keeps working under its
    // name: rights, access, a rename to a good name, deletion; only a name
    // typed anew meets the rule. By mouse and keys, as a person works.
    void nombreDeReglaAnterior_data()
    {
        QTest::addColumn<QString>("viejo");
        QTest::addColumn<QString>("nuevo"); // a good name to rename it to
        QTest::addRow("paréntesis") << "Ana (Residente)"
                                    << "Ana Residente";
        // The capitalisation rule would write it "Luis O'neil (R2)".
        QTest::addRow("nombre que el uso de mayúsculas cambiaría") << "Luis O'Neil (R2)"
                                                                   << "Luis Oneil Dos";
    }
    void nombreDeReglaAnterior()
    {
        QFETCH(QString, viejo);
        QFETCH(QString, nuevo);
        const QString otra = "Otra (Cuenta)";
        // If the rule ever came to accept this name, the test would pass without proving anything
        // about older names.
        QVERIFY(!admin::NombreCuenta::valido(viejo));
        QVERIFY(m_clinica->agregarUsuario(viejo, QString()));
        QVERIFY(m_clinica->agregarUsuario(otra, QString()));
        APLwUsuarios w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto elegir = [&](const QString &nombre) {
            // indexOf() gives -1 for a missing name and the grid counts from 1, so 0 means not
            // found. The check keeps the click from landing on another row.
            const int f = int(lista(&w).indexOf(nombre)) + 1;
            QVERIFY(f > 0);
            clic(&w, "ListaDatos", f, 2);
            QCOMPARE(w.valorCargado(1), nombre);
        };
        const auto guardar = [&] { QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier); };
        QLineEdit *nombre = campo(&w, 1);
        const auto escribir = [&](const QString &texto) {
            QTest::mouseClick(nombre, Qt::LeftButton, {}, nombre->rect().center());
            // Home and then Shift+End select the whole text, so the first key typed replaces the
            // old name instead of adding to it.
            QTest::keyClick(nombre, Qt::Key_Home);
            QTest::keyClick(nombre, Qt::Key_End, Qt::ShiftModifier);
            QTest::keyClicks(nombre, texto);
        };

        elegir(viejo);
        clic(&w, "PermisosLST", 2, 3);
        guardar();
        QCOMPARE(plataforma().textos(), QStringList());
        // The account had full rights, so the click clears the third field. The name was not
        // touched, and so the save does not judge it.
        QCOMPARE(guardado(viejo, "KXpermisosAdjuntos").toString(), QString("1;1;0;1;1"));
        QCOMPARE(boton(&w, "BotonGuardar")->text(), QString("Guardado"));

        QTest::mouseClick(hijo<QLabel>(&w, "ItemImagen(2)"), Qt::LeftButton);
        QCOMPARE(campo(&w, 2)->text(), QString("No accesible"));
        guardar();
        QCOMPARE(plataforma().textos(), QStringList());
        QVERIFY(!guardado(viejo, "AccesoKX").toBool());
        // The loaded name is still the stored one letter for letter. Capitalising it on save would
        // turn "Luis O'Neil (R2)" into a rename nobody asked for.
        QCOMPARE(w.valorCargado(1), viejo);

        // A name typed anew meets the rule.
        escribir("Ana (R1)");
        guardar();
        QCOMPARE(plataforma().textos(), QStringList{admin::NombreCuenta::mensaje()});
        // A refused name leaves the row as it was, and the form still refers to it, so the next
        // attempt can rename the same account.
        QCOMPARE(guardado(viejo, "Nombre").toString(), viejo);
        plataforma().mensajes.clear();
        escribir(nuevo);
        guardar();
        QCOMPARE(plataforma().textos().size(), 1);
        QVERIFY(plataforma().textos().first().startsWith("La información ha sido guardada."));
        QVERIFY(guardado(viejo, "Nombre").isNull());
        // The right changed before the rename is found under the new name: the row was renamed and
        // not created again with the defaults.
        QCOMPARE(guardado(nuevo, "KXpermisosAdjuntos").toString(), QString("1;1;0;1;1"));
        QCOMPARE(w.valorCargado(1), nuevo);

        plataforma().mensajes.clear();
        elegir(otra);
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(plataforma().textos(),
                 QStringList{"¿Está seguro de eliminar la información de '" + otra + "'?"});
        QVERIFY(guardado(otra, "Nombre").isNull());
        QVERIFY(!lista(&w).contains(otra));
    }
};

// Builds the application object that widgets need and runs the tests. The moc output is included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstAPLwUsuarios)
#include "tst_aplwusuarios.moc"
