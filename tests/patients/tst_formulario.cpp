#include "core/RegistroAusente.h"
#include "core/Servicios.h"
#include "core/TextoFecha.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "patients/FormularioPAC.h"
#include "patients/Instalar.h"
#include "patients/ModuloPAC.h"
#include "patients/ModuloPrueba.h"
#include "patients/RepositorioPacientes.h"
#include "patients/VentanaFalsa.h"
#include "ui/BotonPlano.h"
#include "ui/Iconos.h"
#include "ui/Propiedades.h"
#include "ui/Rejilla.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace patients;

namespace
{

ui::ColorVB color(const QWidget *w)
{
    return FormularioPAC::color(w);
}

// A row of "María José Núñez" as the form would store it.
DatosPaciente mariaJose()
{
    // The indexes are the form's own item numbers: texto[5] comes back in form().texto(5) and
    // lista[9] in form().textoLista(9). lista[18] is left unset on purpose of the reading test,
    // which expects that item to come back empty.
    DatosPaciente d;
    d.texto[1] = "H8";
    d.texto[2] = "52123";
    d.texto[3] = "María José";
    d.texto[5] = "Núñez";
    d.texto[7] = "05/03/1980";
    d.texto[8] = "300 1234567";
    d.texto[13] = "Calle 5 # 3-20";
    d.texto[16] = "Solo para el médico";
    d.lista[1] = "Cédula de ciudadanía";
    d.lista[5] = "Carpintero";
    d.lista[7] = "María José Núñez";
    d.lista[8] = "Bogotá (Cundinamarca)";
    // The city travels as two values: lista[8] is the text shown, while this code ends up in the
    // tag of list item 8. mostrarPorNombre() checks both, so they have to change together.
    d.codigoResidencia = "11001";
    d.lista[9] = "Rural";
    d.lista[17] = "Particular";
    // The header is given in capitals, yet the tests look the row up as "María José Núñez".
    // Storing capitalises the name, as the row given as "ann o'brien" and found as "Ann O'brien"
    // also shows.
    d.encabezado = "MARÍA JOSÉ NÚÑEZ";
    return d;
}

// The module with checks and storing that let everything through, to follow
// the save button's steps after them.
class ModuloGuardable : public ModuloPAC
{
protected:
    // With both steps answering true, a click on the save button reaches what follows a successful
    // save, but nothing is written. A test that needs the row in the store must insert it itself,
    // as pasosDelBotonGuardar() does.
    bool proPAC_FormDatos_Validar() override { return true; }
    bool proPAC_FormDatos_Guardar() override { return true; }
};

} // namespace

// Holds what the tests share. The private helpers prepare session, current patient and
// attachments; the slots below them are the tests, which Qt Test runs in the order they are
// declared, with init() before each test and each data row.
class TstFormulario : public QObject
{
    Q_OBJECT

    ClinicaPrueba *m_clinica = nullptr;
    // Declared before the substitution that points at it. Members are destroyed in reverse order,
    // so the substitution ends while this window still exists.
    VentanaFalsa m_ventana;
    std::optional<core::Sustitucion<core::VentanaAPP>> m_enLugarDeLaVentana;
    // Serves as the archive folder for attachments and photos. The directory and its files are
    // removed when the test object is destroyed.
    QTemporaryDir m_archivo;

    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    // Starts from a reset session, so a right or default changed by one test is gone at the next
    // init(). With editar false only the edit right is missing; creating, deleting and printing
    // stay allowed.
    void sesion(bool editar = true)
    {
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Ana";
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvSesionFecha = QDate(2024, 3, 5);
        s.ZUVGLvPacientesFormatoEdad = "Años";
        // The closing slash matters because file names are joined straight onto this value: the
        // messages and tags compared below read path + "/H8DA2.txt" and path + "/H9DP.mvvdd".
        s.ZUVGLvCarpetaArchivo = m_archivo.path() + "/";
        s.ZUVGLvPermisoPacientesAcceso = true;
        s.ZUVGLvPermisoPacientesCrear = true;
        s.ZUVGLvPermisoPacientesEditar = editar;
        s.ZUVGLvPermisoPacientesEliminar = true;
        s.ZUVGLvPermisoPacientesImprimir = true;
        s.ZUVGLvPermisoAdjuntosCrear = true;
        s.ZUVGLvPredetPacienteEntidad = "Particular";
        s.ZUVGLvPredetPacienteVinculacionInt = true;
    }

    // Changes only the session, as if the patient had already been made current. The form is not
    // touched until a test calls proPAC_FormDatos_Mostrar() or cancels an edit.
    void pacienteActual(const QString &noHistoria, const QString &nombre)
    {
        data::sesion().ZUVGLvPacienteNoHistoria = noHistoria;
        data::sesion().ZUVGLvPacienteNombre = nombre;
    }

    // Adds one attachment row for patient H8. With conArchivo false the row names a file that is
    // never created, which is how the missing-file message is provoked. Returns false when the
    // file can't be written or the insert fails.
    bool adjunto(const QString &nombre, const QString &archivo, const QVariant &fecha,
                 const QVariant &usuario, bool conArchivo)
    {
        if (conArchivo) {
            // f is local to this block and closes at its end, so the file is complete on disk
            // before the row that names it is inserted.
            QFile f(m_archivo.filePath(archivo));
            if (!f.open(QIODevice::WriteOnly) || f.write("contenido\n") < 0)
                return false;
        }
        return data::Bd::ejecutar(m_clinica->cadenaDatos(),
                                  "INSERT INTO DocumentosAdjuntos (NoHistoria, Nombre, Archivo, "
                                  "RegistroFecha, RegistroUsuario) VALUES (?, ?, ?, ?, ?)",
                                  {"H8", nombre, archivo, fecha, usuario})
            .ok;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = new ClinicaPrueba;
        QVERIFY(m_clinica->valida());
        QVERIFY(m_archivo.isValid());
        m_enLugarDeLaVentana.emplace(&m_ventana);
        m_ventana.alojar();
        // The tests speak to mod() while other code reaches the module through
        // core::moduloPacientes(). Both must be one object, or the tests would watch a module
        // nobody else uses. The cast makes the two pointers comparable as the same base type.
        QVERIFY(&core::moduloPacientes() == static_cast<core::ModuloPacientes *>(&mod()));
        sesion();
        const RepositorioPacientes repo(m_clinica->cadenaDatos());
        QVERIFY(repo.insertar(mariaJose(), "Ana", QDateTime::currentDateTime()).ok);
        DatosPaciente sinFecha;
        sinFecha.texto[1] = "H9";
        sinFecha.texto[2] = "900";
        sinFecha.texto[3] = "Pedro";
        // The untouched date placeholder counts as no date: when H9 is shown, item 7 and the age
        // are both empty.
        sinFecha.texto[7] = "dd/mm/aaaa";
        // Marks the row as having a photo, but no such file is put in the archive folder. The path
        // later found in the tag is built from the history number, H9DP.mvvdd, not from this name.
        sinFecha.foto = "elegida.jpg";
        sinFecha.encabezado = "PEDRO";
        QVERIFY(repo.insertar(sinFecha, "Ana", QDateTime::currentDateTime()).ok);
        DatosPaciente obrien;
        obrien.texto[1] = "H10";
        obrien.texto[2] = "1010";
        obrien.texto[3] = "Ann";
        obrien.texto[5] = "o'brien";
        obrien.encabezado = "ann o'brien";
        QVERIFY(repo.insertar(obrien, "Ana", QDateTime::currentDateTime()).ok);
        // The four attachments cover one case each: complete, file missing, no user, no date.
        // Shown together they give three rows, newest first with the undated one last, and one
        // message for the missing file.
        QVERIFY(adjunto("Informe", "H8DA1.txt", QDateTime(QDate(2024, 3, 1), QTime(9, 15)), "Ana",
                        true));
        QVERIFY(adjunto("Perdido", "H8DA2.txt", QDateTime(QDate(2024, 3, 2), QTime(10, 0)), "Beto",
                        false));
        // A QVariant made from a type alone is null, so it is bound as SQL NULL rather than as an
        // empty text. The grid must show an empty user for it.
        QVERIFY(adjunto("Reciente", "H8DA3.txt", QDateTime(QDate(2024, 3, 4), QTime(18, 30)),
                        QVariant(QMetaType(QMetaType::QString)), true));
        QVERIFY(adjunto("Sin fecha", "H8DA4.txt", QVariant(QMetaType(QMetaType::QDateTime)), "Ana",
                        true));
    }
    void cleanupTestCase()
    {
        // The window's widgets are released while the clinic they were tested against still
        // exists. m_clinica is a raw pointer and is freed nowhere else.
        m_ventana.raiz.reset();
        delete m_clinica;
    }
    // Undoes whatever the previous test left: session rights, a renewed window, an open menu, a
    // half-made edit. The session is set first because the set-up below reads its options.
    void init()
    {
        sesion();
        m_ventana.alojar();
        m_ventana.menuLista = 0;
        // The process and the change flag are cleared before the set-up. A test that stopped in
        // the middle of a new patient would otherwise hand its unsaved edit to the next one.
        mod().fijarFormDatosProceso(0);
        mod().proPAC_FormDatos_Cambios(false);
        mod().proPAC_UI_Iniciar();
        // Cleared last, so that calls and messages caused by this preparation don't appear in the
        // lists the test compares exactly.
        m_ventana.llamadas.clear();
        plataforma().mensajes.clear();
        plataforma().respuestas.clear();
    }

    // --- Set-up, locking and emptying -----------------------------------------------

    void seConstruyeEnLosMarcosDeLaVentana()
    {
        QVERIFY(m_ventana.marcos.pagina->isAncestorOf(form().itemTexto(1)));
        QCOMPARE(form().itemTexto(1)->objectName(), QString("ModuloPAC_Form_ItemText(1)"));
        QCOMPARE(form().itemLista(20)->objectName(), QString("ModuloPAC_Form_ItemList(20)"));
        QCOMPARE(m_ventana.botones.guardar->objectName(), QString("ModuloPAC_BRRBTN_G"));
        QVERIFY(m_ventana.marcos.barra->isAncestorOf(m_ventana.botones.nuevo));
        QCOMPARE(form().encabezado(), m_ventana.marcos.encabezado);
        QCOMPARE(form().itemLinea(1)->maxLength(), 15);
        QCOMPARE(form().itemLinea(12)->maxLength(), 50);
        QCOMPARE(form().itemLinea(7)->maxLength(), 10);
        // Typed cities and occupations: as long as their columns.
        for (int n : {4, 5, 8})
            QCOMPARE(form().itemLista(n)->maxLength(), 255);
        QCOMPARE(form().itemLinea(7)->toolTip(), QString("dd/mm/aaaa"));
        QVERIFY(!form().itemLinea(15)); // the notes take several lines
        // The & marks the letter that, pressed with Alt, moves the focus to the label's buddy. The
        // shortcut therefore needs both the mark in the text and the buddy checked below.
        QCOMPARE(form().tituloTexto(1)->text(), QString("&Clinara No."));
        QCOMPARE(form().tituloLista(17)->text(), QString("Enti&dad por la cual SERÁ atendido"));
        QCOMPARE(form().tituloTexto(1)->buddy(), form().itemTexto(1));
        // Pick-list buttons: white, with the drop picture and its focused form.
        ui::BotonPlano *lista = form().botonLista(8);
        QCOMPARE(lista->colorFondo(), ui::vbColor(16777215));
        QCOMPARE(lista->colorFondoEncima(), ui::vbColor(16777215));
        QCOMPARE(lista->imagen().toImage(), ui::Iconos::imagen("ico16x16", "icoDown").toImage());
        QCOMPARE(lista->imagenEncima().toImage(),
                 ui::Iconos::imagen("ico16x16", "icoDownFocus").toImage());
        QStringList secciones;
        for (int n = 1; n <= 4; ++n)
            secciones << form().seccion(n)->text();
        QCOMPARE(secciones, (QStringList{"CONTACTO", "PERSONAS", "ASEGURADORA", "NOTAS"}));
        // Items come in their fixed order down the page.
        m_ventana.marcos.pagina->layout()->activate();
        // The window isn't shown here, so the layouts are activated by hand, the page's first and
        // then that of the form inside it. Without this the positions compared below might not be
        // worked out yet. mapTo() brings items from different containers into the form's
        // coordinates.
        form().layout()->activate();
        QVERIFY(form().itemTexto(1)->mapTo(&form(), QPoint()).y() <
                form().itemLista(7)->mapTo(&form(), QPoint()).y());
        QVERIFY(form().itemLista(7)->mapTo(&form(), QPoint()).y() <
                form().itemLista(17)->mapTo(&form(), QPoint()).y());
        QVERIFY(form().itemLista(17)->mapTo(&form(), QPoint()).y() <
                form().itemTexto(16)->mapTo(&form(), QPoint()).y());
        ui::Rejilla *grid = form().adjuntos();
        QCOMPARE(grid->columnas(), 5);
        QCOMPARE(grid->claveColumna(4), QString("Guardado"));
        QCOMPARE(grid->columnWidth(0), 280);
        QCOMPARE(grid->columnWidth(3), 130);
        // The fifth column is hidden from the user but still filled: it carries the file name,
        // which adjuntosDelPacienteActual() reads back as "H8DA1.txt".
        QVERIFY(!grid->columnaVisible(5));
        // After the set-up without a patient the form is empty and locked.
        QVERIFY(!form().itemTexto(1)->isEnabled());
        QCOMPARE(form().encabezado()->text(), QString("PACIENTE"));
    }

    void modoBasico_data()
    {
        QTest::addColumn<bool>("basica");
        QTest::newRow("como se diseñó") << false;
        QTest::newRow("informacion basica") << true;
    }
    // Checks which titles are marked as required in both modes, and that locking hides that
    // difference. As designed, seven texts and twelve lists are required; with basic information
    // only texts 1, 2, 3 and 5 are, and no list.
    void modoBasico()
    {
        QFETCH(bool, basica);
        data::sesion().ZUVGLvOpcPacientesInfoBasica = basica;
        m_ventana.renovar(); // a new main window: set up once more
        m_ventana.alojar();
        mod().proPAC_UI_Iniciar();
        // The argument means locked, not enabled: false opens the items, and the call with true
        // further down greys and disables them.
        mod().proPAC_FormDatos_Habilitar(false);
        const QList<int> textos =
            basica ? QList<int>{1, 2, 3, 5} : QList<int>{1, 2, 3, 5, 7, 8, 13};
        const QList<int> listas =
            basica ? QList<int>{} : QList<int>{1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 17, 18};
        // Starts at 1 because title 0 never carries the required mark and is checked on its own
        // below. The loop after locking starts at 0, since the locked colours reach title and
        // border 0 as well.
        for (int n = 1; n <= FormularioPAC::kTextos; ++n) {
            const bool r = textos.contains(n);
            QCOMPARE(color(form().tituloTexto(n)), r ? 7692887 : 12431016);
            QCOMPARE(ui::esRequerido(form().tituloTexto(n)), r);
            QCOMPARE(color(form().bordeTexto(n)), 14737632);
            QVERIFY(form().itemTexto(n)->isEnabled());
        }
        for (int n = 1; n <= FormularioPAC::kListas; ++n) {
            const bool r = listas.contains(n);
            QCOMPARE(color(form().tituloLista(n)), r ? 7692887 : 12431016);
            QCOMPARE(ui::esRequerido(form().tituloLista(n)), r);
            QVERIFY(form().botonLista(n)->isEnabled());
        }
        QCOMPARE(color(form().tituloTexto(0)), 12431016);
        QCOMPARE(color(form().seccion(2)), 3813420);
        // The typed text keeps its own colour inside a coloured border.
        QCOMPARE(form().itemLinea(1)->palette().color(QPalette::Text),
                 QApplication::palette().color(QPalette::Text));
        QCOMPARE(form().itemLista(8)->palette().color(QPalette::Text),
                 QApplication::palette().color(QPalette::Text));

        mod().proPAC_FormDatos_Habilitar(true);
        // Locked titles share one colour whether required or not, so the basica row no longer
        // matters from here on.
        for (int n = 0; n <= FormularioPAC::kTextos; ++n) {
            QCOMPARE(color(form().tituloTexto(n)), 12632256);
            QCOMPARE(color(form().bordeTexto(n)), 16250356);
        }
        for (int n = 1; n <= FormularioPAC::kListas; ++n) {
            QCOMPARE(color(form().tituloLista(n)), 12632256);
            QCOMPARE(color(form().bordeLista(n)), 16250356);
            QVERIFY(!form().itemLista(n)->isEnabled());
            QVERIFY(!form().botonLista(n)->isEnabled());
        }
        for (int n = 1; n <= 4; ++n)
            QCOMPARE(color(form().seccion(n)), 12632256);
        QVERIFY(!form().fotoAgregar()->isEnabled());
        QVERIFY(!form().edad()->isEnabled());
        m_ventana.renovar(); // the next tests start from the designed marks
    }

    void limpiarPoneLosValoresDeUnPacienteNuevo()
    {
        // Session defaults are codes that emptying turns into list texts: 3 gives "Pasaporte" in
        // list 1 and 6 gives "Union Libre" in list 3. A code without an entry, the 9 below, must
        // leave list 2 empty instead of failing.
        data::sesion().ZUVGLvPredetPacienteTipoDocID = 3;
        data::sesion().ZUVGLvPredetPacienteGenero = 9; // no such code
        data::sesion().ZUVGLvPredetPacienteEstadoCivil = 6;
        mod().proPAC_FormDatos_Nuevo();
        form().ponerTexto(3, "Ana");
        // Moves the page away from its resting place first. The next check proves that it moved,
        // so finding it at 360 twips after the emptying really shows a return to the top.
        form().desplazamiento()->setValue(40);
        QVERIFY(m_ventana.marcos.pagina->y() != ui::Twips::aPixeles(360));
        mod().proPAC_FormDatos_Limpiar();
        QCOMPARE(form().encabezado()->text(), QString("PACIENTE"));
        QCOMPARE(form().texto(3), QString());
        QCOMPARE(form().texto(7), QString("dd/mm/aaaa"));
        QCOMPARE(form().textoLista(9), QString("Urbana"));
        QCOMPARE(form().textoLista(17), QString("Particular"));
        QCOMPARE(form().textoLista(1), QString("Pasaporte"));
        QCOMPARE(form().textoLista(2), QString());
        QCOMPARE(form().textoLista(3), QString("Union Libre"));
        QCOMPARE(form().textoLista(18), QString("Particular"));
        QCOMPARE(form().edad()->text(), QString());
        for (int i = 1; i <= 5; ++i)
            QVERIFY(!form().botonAdjuntos(i)->isEnabled());
        QCOMPARE(form().adjuntos()->filas(), 0);
        QCOMPARE(form().desplazamiento()->value(), 0);
        QCOMPARE(m_ventana.marcos.pagina->y(), ui::Twips::aPixeles(360));
        QVERIFY(!mod().ZUVPACvFormImagenCambios());
    }

    // Follows a new patient from the button states to the first typed letters. The window receives
    // a single call, BLOQUEAR, and the change flag stays false until something is typed, because
    // starting a new patient fills in defaults that are no edit of the user's.
    void nuevoPaciente()
    {
        mod().proPAC_FormDatos_Nuevo();
        QCOMPARE(mod().ZUVPACvFormDatosProceso(), 1);
        QCOMPARE(mod().ZUVPACvFormDatosCambios(), false);
        QCOMPARE(form().guardar()->text(), QString("Guardar"));
        QVERIFY(form().guardar()->imagen().isNull());
        QVERIFY(form().guardar()->isEnabled());
        QVERIFY(form().cancelar()->isEnabled());
        QVERIFY(!form().boton(2)->isEnabled());
        QVERIFY(!form().boton(3)->isEnabled());
        QVERIFY(form().fotoAgregar()->isEnabled());
        QVERIFY(!form().fotoQuitar()->isEnabled());
        QVERIFY(form().botonAdjuntos(2)->isEnabled());
        QVERIFY(!form().botonAdjuntos(3)->isEnabled());
        QVERIFY(form().itemTexto(1)->isEnabled());
        QCOMPARE(m_ventana.llamadas, QStringList{"BLOQUEAR"});
        // Leaving at once asks nothing.
        QVERIFY(mod().proPAC_FormDatos_ConfirmarSalir());
        QVERIFY(plataforma().mensajes.isEmpty());
        // The first edit sets the flag; the name builds the header and the contact.
        QTest::keyClicks(form().itemTexto(3), "ana");
        QVERIFY(mod().ZUVPACvFormDatosCambios());
        // One typed "ana" gives two forms of the name: capitals in the header and "Ana" as the
        // contact in list 7.
        QCOMPARE(form().encabezado()->text(), QString("ANA"));
        QCOMPARE(form().textoLista(7), QString("Ana"));
        // The number typed into item 1 is copied into item 2 as it is typed.
        QTest::keyClicks(form().itemTexto(1), "123");
        QCOMPARE(form().texto(2), QString("123"));
    }

    // The right is checked by proPAC_FormDatos_Nuevo() itself, before anything changes: the
    // process stays 0 and the window is never asked to lock its menus.
    void sinDerechoDeCrearNoHayPacienteNuevo()
    {
        data::sesion().ZUVGLvPermisoPacientesCrear = false;
        mod().proPAC_FormDatos_Nuevo();
        QCOMPARE(mod().ZUVPACvFormDatosProceso(), 0);
        QVERIFY(m_ventana.llamadas.isEmpty());
        QVERIFY(!form().itemTexto(1)->isEnabled());
    }

    void nuevoConCambiosPreguntaPrimero()
    {
        mod().proPAC_FormDatos_Nuevo();
        form().ponerTexto(3, "Ana");
        QVERIFY(mod().ZUVPACvFormDatosCambios());
        // Answers are queued before the click because the message is answered while the click is
        // still being handled. Cancelling must leave both the typed text and the change flag as
        // they were.
        plataforma().respuestas.enqueue(ui::Respuesta::Cancelar);
        form().boton(1)->click();
        QCOMPARE(plataforma().textos(),
                 QStringList{"¡Oh oh! usted realizó algunos cambios ¿desea guardarlos?"});
        QCOMPARE(form().texto(3), QString("Ana"));
        QVERIFY(mod().ZUVPACvFormDatosCambios());
        // No: the changes go and a new patient starts.
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        form().boton(1)->click();
        QCOMPARE(form().texto(3), QString());
        QCOMPARE(mod().ZUVPACvFormDatosProceso(), 1);
        QVERIFY(!mod().ZUVPACvFormDatosCambios());
    }

    // The rows fix how the four parts are joined. Format 1 gives capitals and format 3 capitalised
    // words. An empty second part leaves no gap, but an empty third part keeps its blank before a
    // filled fourth, so "Ana" and "Ruiz" become "ANA  RUIZ" with two blanks.
    void nombreCompleto_data()
    {
        QTest::addColumn<QStringList>("partes");
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("solo el nombre") << QStringList{"Ana", "", "", ""} << 1 << "ANA";
        QTest::newRow("dos blancos quedan")
            << QStringList{"Ana", "", "", "Ruiz"} << 1 << "ANA  RUIZ";
        QTest::newRow("completo") << QStringList{" ana ", "maría", "ruiz", "gómez "} << 3
                                  << "Ana María Ruiz Gómez";
        QTest::newRow("sin otros nombres") << QStringList{"Ana", "", "Ruiz", ""} << 1 << "ANA RUIZ";
    }
    // The same parts go through the static function and then through form items 3 to 6, so that
    // both ways to the name must agree. Blanks around a part are dropped, as " ana " and "gómez "
    // show.
    void nombreCompleto()
    {
        QFETCH(QStringList, partes);
        QFETCH(int, formato);
        QFETCH(QString, esperado);
        QCOMPARE(ModuloPAC::nombreCompleto(partes[0], partes[1], partes[2], partes[3], formato),
                 esperado);
        for (int n = 0; n < 4; ++n)
            form().ponerTexto(3 + n, partes[n]);
        QCOMPARE(mod().proPAC_FormDatos_NombreCompleto(formato), esperado);
    }

    // --- Showing a patient ----------------------------------------------------------

    void mostrarPorNombre()
    {
        pacienteActual("H8", "María José Núñez");
        mod().proPAC_FormDatos_Mostrar("Nombre", "María José Núñez");
        QCOMPARE(form().texto(1), QString("H8"));
        QCOMPARE(FormularioPAC::tag(form().itemTexto(1)), QString("H8"));
        QCOMPARE(form().texto(2), QString("52123"));
        QCOMPARE(FormularioPAC::tag(form().itemTexto(2)), QString("52123"));
        QCOMPARE(form().texto(3), QString("María José"));
        QCOMPARE(form().texto(5), QString("Núñez"));
        QCOMPARE(form().texto(7), QString("05/03/1980"));
        // The age depends on the day the test runs, so the expected text comes from the same
        // function and only its ending is fixed.
        QCOMPARE(form().edad()->text(), core::funEdadTexto(QDate(1980, 3, 5)));
        QVERIFY(form().edad()->text().endsWith(" de edad"));
        QCOMPARE(form().texto(16), QString("Solo para el médico"));
        QCOMPARE(form().textoLista(1), QString("Cédula de ciudadanía"));
        QCOMPARE(form().textoLista(5), QString("Carpintero"));
        // An occupation or city taken from the stored row is shown read-only. The tag keeps the
        // value behind the text: the same word for the occupation, but the code 11001 for the
        // city.
        QCOMPARE(FormularioPAC::tag(form().itemLista(5)), QString("Carpintero"));
        QVERIFY(form().itemLista(5)->isReadOnly());
        QCOMPARE(form().textoLista(8), QString("Bogotá (Cundinamarca)"));
        QCOMPARE(FormularioPAC::tag(form().itemLista(8)), QString("11001"));
        QVERIFY(form().itemLista(8)->isReadOnly());
        QCOMPARE(form().textoLista(7), QString("María José Núñez"));
        QCOMPARE(form().textoLista(9), QString("Rural"));
        QCOMPARE(form().textoLista(18), QString()); // NULL
        QCOMPARE(form().encabezado()->text(), QString("MARÍA JOSÉ NÚÑEZ"));
        QCOMPARE(mod().ZUVPACvFormDatosProceso(), 2);
        QCOMPARE(mod().ZUVPACvFormDatosCambios(), false);
        // The blank at the end belongs to the button's text. The saved state differs from
        // "Guardar" in its text and its picture, while the button itself stays enabled.
        QCOMPARE(form().guardar()->text(), QString("Guardado "));
        QVERIFY(!form().guardar()->imagen().isNull());
        QVERIFY(!form().cancelar()->isEnabled());
        QVERIFY(form().guardar()->isEnabled());
        QVERIFY(form().itemTexto(1)->isEnabled());
        QVERIFY(form().boton(2)->isEnabled());
        QVERIFY(form().botonAdjuntos(1)->isEnabled());
        // No photo stored: nothing to remove.
        QVERIFY(!form().fotoQuitar()->isEnabled());
        QVERIFY(FormularioPAC::tag(form().foto()).isEmpty());
    }

    // A missing edit right doesn't stop a patient from being shown: the process is 2 and printing
    // stays available, but items, saving and photo removal are locked. The lookup goes by
    // identification number, the second column accepted besides the name.
    void mostrarSinFechaNiDerechoDeEditar()
    {
        sesion(false);
        pacienteActual("H9", "Pedro");
        mod().proPAC_FormDatos_Mostrar("NoIdentificacion", "900");
        QCOMPARE(form().texto(1), QString("H9"));
        QCOMPARE(form().texto(7), QString());
        QCOMPARE(form().edad()->text(), QString());
        QCOMPARE(mod().ZUVPACvFormDatosProceso(), 2);
        QVERIFY(!form().itemTexto(1)->isEnabled());
        QCOMPARE(color(form().tituloTexto(1)), 12632256);
        QVERIFY(!form().guardar()->isEnabled());
        QVERIFY(!form().fotoQuitar()->isEnabled());
        QVERIFY(form().boton(3)->isEnabled());
        // The photo file is missing: the area stays empty, the tag keeps the path.
        QCOMPARE(FormularioPAC::tag(form().foto()), m_archivo.path() + "/H9DP.mvvdd");
        QVERIFY(form().foto()->pixmap().isNull());
        // With the right the photo can be removed.
        sesion(true);
        mod().proPAC_FormDatos_Mostrar("NoIdentificacion", "900");
        QVERIFY(form().fotoQuitar()->isEnabled());
        QVERIFY(form().itemTexto(1)->isEnabled());
    }

    // The value is bound to the statement and not written into it, so the quote needs no doubling
    // and comes back unchanged.
    void unApostrofeVaYVuelve()
    {
        // Stored capitalised, looked up and shown with its quote as it is.
        pacienteActual("H10", "Ann O'brien");
        mod().proPAC_FormDatos_Mostrar("Nombre", "Ann O'brien");
        QCOMPARE(form().texto(1), QString("H10"));
        QCOMPARE(form().texto(5), QString("O'brien"));
        QCOMPARE(form().encabezado()->text(), QString("ANN O'BRIEN"));
        QCOMPARE(mod().ZUVPACvFormDatosProceso(), 2);
    }

    // The patient shown is no longer stored (another workstation deleted it
    // or renamed it): the form holds none and nothing to save, the main
    // window is told to make nobody current, and the user reads why.
    void unValorSinFilaDejaElFormularioSinPaciente()
    {
        pacienteActual("H8", "María José Núñez");
        QVERIFY(mod().proPAC_FormDatos_Mostrar("Nombre", "María José Núñez"));
        // Only the effects of the failed lookup are to be compared, so what the first, successful
        // show left behind is cleared.
        plataforma().mensajes.clear();
        m_ventana.llamadas.clear();
        QVERIFY(!mod().proPAC_FormDatos_Mostrar("Nombre", "Nadie Así"));
        QCOMPARE(form().texto(1), QString());
        QCOMPARE(form().texto(7), QString("dd/mm/aaaa"));
        QVERIFY(!form().itemTexto(1)->isEnabled());
        QCOMPARE(mod().ZUVPACvFormDatosProceso(), 0);
        QVERIFY(!mod().ZUVPACvFormDatosCambios());
        QVERIFY(!form().guardar()->isEnabled());
        QVERIFY(!form().cancelar()->isEnabled());
        QVERIFY(!form().boton(2)->isEnabled());
        QCOMPARE(form().adjuntos()->filas(), 0);
        QCOMPARE(m_ventana.llamadas, QStringList{"LIMPIAR"});
        // The message names the patient who was current, not the value that was searched for,
        // "Nadie Así".
        QCOMPARE(plataforma().textos(),
                 QStringList{core::textoRegistroAusente("el paciente 'María José Núñez'")});
    }

    void unValorVacioNoCambiaNada()
    {
        pacienteActual("H8", "María José Núñez");
        mod().proPAC_FormDatos_Mostrar("Nombre", "María José Núñez");
        // Both counts are taken because a repeated show would leave three rows again, while the
        // icon list grows with each show. An unchanged icon count proves that the attachments
        // weren't read a second time.
        const int filas = form().adjuntos()->filas();
        const int iconos = mod().iconosAdjuntos().size();
        mod().proPAC_FormDatos_Mostrar("Nombre", "");
        QCOMPARE(form().texto(1), QString("H8"));
        QCOMPARE(form().adjuntos()->filas(), filas);
        QCOMPARE(mod().iconosAdjuntos().size(), iconos);
    }

    // A column name can't be bound as a parameter and becomes part of the statement's text, so
    // only known columns are accepted. Any other is reported as one error and the patient on show
    // stays in place.
    void otraColumnaSeRechaza()
    {
        pacienteActual("H8", "María José Núñez");
        mod().proPAC_FormDatos_Mostrar("Nombre", "María José Núñez");
        const int errores = m_clinica->erroresMostrados().size();
        mod().proPAC_FormDatos_Mostrar("NoHistoria = NoHistoria OR Nombre", "H9");
        QCOMPARE(form().texto(1), QString("H8")); // nothing changed
        QCOMPARE(m_clinica->erroresMostrados().size(), errores + 1);
        // This reads the whole log of the run, not just the last line. A test placed earlier that
        // logs "H9" would make the last check here fail.
        QFile log(m_clinica->programa() + "SE.log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString lineas = QString::fromLatin1(log.readAll());
        QVERIFY(lineas.contains("proPAC_FormDatos_Mostrar"));
        QVERIFY(!lineas.contains("H9"));
    }

    // A failed read must end in the state without a patient: process 0, no changes, items locked.
    // The log gets the statement with its ? and the procedure's name, but none of the patient's
    // values.
    void unFalloDelAlmacenSeReportaSinValores()
    {
        pacienteActual("H8", "María José Núñez");
        QVERIFY(mod().proPAC_FormDatos_Mostrar("Nombre", "María José Núñez"));
        QVERIFY(m_clinica->guardarCopia());
        QVERIFY(m_clinica->eliminarAlmacen());
        const int errores = m_clinica->erroresMostrados().size();
        mod().proPAC_FormDatos_Mostrar("Nombre", "María José Núñez");
        // The store comes back before the first comparison about the failure. A failed check
        // leaves the function at once, and the later tests would then run without their store.
        QVERIFY(m_clinica->restaurarCopia());
        QCOMPARE(m_clinica->erroresMostrados().size(), errores + 1);
        // Nothing read is nothing to save: the emptied form is no change.
        QVERIFY(!mod().ZUVPACvFormDatosCambios());
        QCOMPARE(mod().ZUVPACvFormDatosProceso(), 0);
        QVERIFY(!form().itemTexto(1)->isEnabled());
        QVERIFY(!form().cancelar()->isEnabled());
        QFile log(m_clinica->programa() + "SE.log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QStringList lineas =
            QString::fromLatin1(log.readAll()).split("\r\n", Qt::SkipEmptyParts);
        QVERIFY(!lineas.isEmpty());
        QVERIFY(lineas.last().contains("SELECT * FROM Pacientes WHERE Nombre = ?"));
        QVERIFY(lineas.last().contains("proPAC_FormDatos_Mostrar"));
        // The log is read as Latin-1, in which the accented letters of the name may not come out
        // the same, so only its plain first letters are looked for.
        QVERIFY(!lineas.last().contains("Mar"));
        QVERIFY(!lineas.last().contains("H8"));
    }

    void adjuntosDelPacienteActual()
    {
        pacienteActual("H8", "María José Núñez");
        const int iconos = mod().iconosAdjuntos().size();
        mod().proPAC_FormDatos_Mostrar("Nombre", "María José Núñez");
        ui::Rejilla *grid = form().adjuntos();
        QCOMPARE(grid->filas(), 3);
        // Newest first: 4 March, then 1 March, then the row without a stored date. "Perdido", of 2
        // March, would come between the first two but gets no row because its file is missing.
        QCOMPARE(grid->celda(1, 1), QString("Reciente"));
        QCOMPARE(grid->celda(2, 1), QString("Informe"));
        QCOMPARE(grid->celda(3, 1), QString("Sin fecha"));
        QCOMPARE(grid->celda(1, 4), QString("04/03/24 - 18:30"));
        QCOMPARE(grid->celda(2, 4), QString("01/03/24 - 09:15"));
        QCOMPARE(grid->celda(1, 3), QString());
        QCOMPARE(grid->celda(2, 3), QString("Ana"));
        QCOMPARE(grid->celda(2, 5), QString("H8DA1.txt"));
        QVERIFY(!grid->celda(1, 2).isEmpty());
        QCOMPARE(grid->formatoCelda(1, 1), 262180);
        QVERIFY(!grid->iconoPropio(1, 1).isNull());
        // Without a stored date: the file's own time.
        const QFileInfo sinFecha(m_archivo.filePath("H8DA4.txt"));
        // Not every file system records a creation time. Where it is invalid, the last
        // modification is expected instead, in the same format as stored dates.
        const QDateTime momento =
            sinFecha.birthTime().isValid() ? sinFecha.birthTime() : sinFecha.lastModified();
        QCOMPARE(grid->celda(3, 4), momento.toString("dd/MM/yy - HH:mm"));
        // One message for the missing file, and no row for it.
        QCOMPARE(plataforma().textos(),
                 QStringList{"No se encontró el documento adjunto 'Perdido'\r\n\r\nUbicación: " +
                             m_archivo.path() + "/H8DA2.txt"});
        QCOMPARE(plataforma().mensajes.first().mensaje.icono, ui::IconoMensaje::Informacion);
        // The icon list only grows.
        QCOMPARE(mod().iconosAdjuntos().size(), iconos + 3);
        // Showing the patient again refills the grid, which stays at three rows, but adds three
        // more icons to the list, hence 3 and then 6 above the count taken at the start.
        mod().proPAC_FormDatos_Mostrar("Nombre", "María José Núñez");
        QCOMPARE(mod().iconosAdjuntos().size(), iconos + 6);
        QCOMPARE(grid->filas(), 3);
    }

    void unaMuestraDentroDeOtraEspera()
    {
        // A show asked for while a message of the running one is open runs after it.
        pacienteActual("H8", "María José Núñez");
        bool pedido = false;
        // The missing file of "Perdido" opens a message in the middle of the show, and this
        // callback runs at that moment. pedido lets only the first message ask for another
        // patient; otherwise a message from the second show could ask again.
        plataforma().alMensaje = [&pedido] {
            if (!pedido) {
                pedido = true;
                mod().proPAC_FormDatos_Mostrar("Nombre", "Ann O'brien");
                // Not yet: the running show is still filling its grid.
                QCOMPARE(form().texto(1), QString("H8"));
            }
        };
        mod().proPAC_FormDatos_Mostrar("Nombre", "María José Núñez");
        // The callback holds a reference to the local pedido, so it must be removed before this
        // function returns; a later message would otherwise write to a variable that no longer
        // exists.
        plataforma().alMensaje = nullptr;
        QVERIFY(pedido);
        QCOMPARE(form().texto(1), QString("H10"));
    }

    // --- Page, header, toolbar ------------------------------------------------------

    void desplazarLaPagina_data()
    {
        // The page rests at 360 twips and travels 19995 over the bar's 100 steps. Step 1 is
        // 199.95, rounded to 200; step 50 is 9997.5, rounded to the even 9998; step 100 is the
        // full 19995.
        QTest::addColumn<int>("valor");
        QTest::addColumn<int>("tope");
        QTest::newRow("arriba") << 0 << 360;
        QTest::newRow("abajo del todo") << 100 << 360 - 19995;
        QTest::newRow("mitad, al par") << 50 << 360 - 9998;
        QTest::newRow("un paso") << 1 << 360 - 200;
    }
    void desplazarLaPagina()
    {
        QFETCH(int, valor);
        QFETCH(int, tope);
        // setValue() emits nothing when the value stays the same. Starting from 30 for the row
        // with 0, and from 0 for the others, makes sure the bar really moves.
        form().desplazamiento()->setValue(valor == 0 ? 30 : 0);
        form().desplazamiento()->setValue(valor);
        QCOMPARE(m_ventana.marcos.pagina->y(), ui::Twips::aPixeles(tope));
        QCOMPARE(m_ventana.formScroll->value(), valor);
    }

    void elMarcoDeLaPaginaEsDelModulo()
    {
        // No window places it: the module's own page frame holds the page with
        // the form, the page's bar and the header, and the page follows its bar
        // by its own travel while the window hears where the bar went.
        ModuloPAC m;
        m_ventana.oir(&m);
        FormularioPAC *f = m.formulario();
        QWidget *marco = f->marco();
        QCOMPARE(marco->objectName(), QString("ModuloPAC_FRM"));
        QVERIFY(!marco->parentWidget());
        QCOMPARE(f->pagina()->objectName(), QString("ModuloPAC_Form"));
        QCOMPARE(f->parentWidget(), f->pagina());
        QCOMPARE(f->pagina()->parentWidget(), marco);
        QCOMPARE(f->desplazamiento()->objectName(), QString("ModuloPAC_FRMscroll"));
        QCOMPARE(f->desplazamiento()->parentWidget(), marco);
        QCOMPARE(f->encabezado()->objectName(), QString("ModuloPAC_PacienteNombre"));
        QCOMPARE(f->encabezado()->parentWidget(), marco);
        QCOMPARE(f->pagina()->geometry(), ui::Twips::aPixeles(QRectF(2460, 360, 11355, 28200)));
        // The window's bar may still hold a value from an earlier test; from 0, the 100 compared
        // below can only come from this module's bar.
        m_ventana.formScroll->setValue(0);
        f->desplazamiento()->setValue(100);
        QCOMPARE(f->pagina()->y(), ui::Twips::aPixeles(360 - 19995));
        QCOMPARE(m_ventana.formScroll->value(), 100);
        // A click on the frame's empty part: the window's wheel bar takes the focus.
        m_ventana.raiz->show();
        marco->show();
        QVERIFY(QTest::qWaitForWindowExposed(marco));
        f->listas()->show();
        QTest::mouseClick(marco, Qt::LeftButton, {}, QPoint(1, 1));
        QVERIFY(f->listas()->isHidden());
        QCOMPARE(m_ventana.raiz->focusWidget(), m_ventana.formScroll);
        m_ventana.raiz->hide();
        // The frame has no parent to delete it. The page with the form, the bar and the header are
        // its children and go with it.
        delete marco;
    }

    // A change of text turns the header from 5987062 to 7263660, but a header coloured 255 keeps
    // its colour when its text changes.
    void colorDelEncabezado()
    {
        QLineEdit *e = form().encabezado();
        FormularioPAC::ponerColor(e, 5987062);
        QCOMPARE(color(e), 5987062);
        e->setText("ANA RUIZ");
        QCOMPARE(color(e), 7263660);
        FormularioPAC::ponerColor(e, 255);
        e->setText("ANA");
        QCOMPARE(color(e), 255);
    }

    // With another menu open, value 2 here, the click closes that one first and then opens the
    // print menu, which becomes number 6. The menu's position is the button's lower left corner in
    // window coordinates, and the button keeps its highlighted colours while the menu is open.
    void imprimirAbreElMenuDeLaVentana()
    {
        m_ventana.menuLista = 2;
        ui::BotonPlano *b = form().boton(3);
        // No patient is shown in this test, so the button is enabled by hand; a click on a
        // disabled button does nothing.
        b->setEnabled(true);
        b->click();
        QCOMPARE(m_ventana.llamadas, (QStringList{"CERRAR", "IMPRIMIR"}));
        QCOMPARE(m_ventana.menuLista, 6);
        QCOMPARE(m_ventana.posicionMenu, b->mapTo(b->window(), QPoint(0, b->height())));
        QCOMPARE(b->colorFondo(), ui::vbColor(7263660));
        QCOMPARE(b->colorFondoEncima(), ui::vbColor(7263660));
        QCOMPARE(b->colorTexto(), ui::vbColor(16777215));
        QCOMPARE(b->colorTextoEncima(), ui::vbColor(16777215));
    }

    void clicEnUnaParteVacia()
    {
        m_ventana.raiz->show();
        // Form, tab, module area and page frame must all react alike. Each round opens the menu
        // and the pick list again and puts the focus on an item, so that closing, hiding and the
        // move of focus are seen anew for each part.
        for (QWidget *parte : {static_cast<QWidget *>(&form()), form().pestana(),
                               m_ventana.marcos.modulo, m_ventana.marcos.marco}) {
            m_ventana.llamadas.clear();
            m_ventana.menuLista = 6;
            form().listas()->show();
            form().itemTexto(3)->setEnabled(true);
            form().itemTexto(3)->setFocus();
            QTest::mouseClick(parte, Qt::LeftButton, {}, QPoint(1, 1));
            QCOMPARE(m_ventana.llamadas, QStringList{"CERRAR"});
            QVERIFY(form().listas()->isHidden());
            QCOMPARE(m_ventana.raiz->focusWidget(), m_ventana.formScroll);
        }
        // A click on an item is no click on an empty part.
        m_ventana.llamadas.clear();
        m_ventana.menuLista = 6;
        QTest::mouseClick(form().itemTexto(3), Qt::LeftButton);
        QVERIFY(m_ventana.llamadas.isEmpty());
        m_ventana.raiz->hide();
    }

    // With nobody current there is nothing to go back to: the window's menus are restored, and the
    // form ends empty and locked with the button reading "Guardar" again.
    void cancelarSinPacienteActual()
    {
        mod().proPAC_FormDatos_Nuevo();
        m_ventana.llamadas.clear();
        form().cancelar()->click();
        QCOMPARE(m_ventana.llamadas, QStringList{"RESTAURAR"});
        QVERIFY(!form().itemTexto(1)->isEnabled());
        QCOMPARE(form().guardar()->text(), QString("Guardar"));
        QVERIFY(!form().guardar()->isEnabled());
        QVERIFY(!form().cancelar()->isEnabled());
        QVERIFY(!mod().ZUVPACvFormDatosCambios());
    }

    // Cancelling a new patient reads the current one from the store again, so H8 returns with
    // process 2 although the new patient's form had been emptied.
    void cancelarMuestraDeNuevoAlPacienteActual()
    {
        pacienteActual("H8", "María José Núñez");
        mod().proPAC_FormDatos_Nuevo();
        form().cancelar()->click();
        QCOMPARE(form().texto(1), QString("H8"));
        QCOMPARE(mod().ZUVPACvFormDatosProceso(), 2);
    }

    void guardarSinComprobacionNoGuarda()
    {
        mod().proPAC_FormDatos_Nuevo();
        form().ponerTexto(1, "H55");
        // 10 serves as a marker. A completed save asks for refresh 7, as pasosDelBotonGuardar()
        // shows, so finding 10 after the click proves that the save stopped at the checks.
        data::sesion().pedirRefresco(10);
        m_ventana.llamadas.clear();
        form().guardar()->click();
        QCOMPARE(data::sesion().refrescoPendiente(), 10);
        QVERIFY(m_ventana.llamadas.isEmpty());
        QCOMPARE(mod().ZUVPACvFormDatosProceso(), 1);
    }

    // Follows the save button in four situations: a new patient, a change that keeps number and
    // name, a change of name, and a missing edit right. The recorded calls show when the window is
    // asked to make the saved patient current.
    void pasosDelBotonGuardar()
    {
        ModuloGuardable m;
        FormularioPAC *f = m.formulario();

        m.proPAC_UI_Iniciar();
        m.proPAC_FormDatos_Nuevo();
        // Blanks and small letters are given on purpose: " h55 " must reach the window as "H55",
        // and the header "ANA  RUIZ" as "Ana  Ruiz", with its two inner blanks kept.
        f->ponerTexto(1, " h55 ");
        f->ponerTexto(2, " 77 ");
        f->encabezado()->setText("ANA  RUIZ");
        m_ventana.llamadas.clear();
        f->guardar()->click();
        QCOMPARE(data::sesion().refrescoPendiente(), 7);
        QCOMPARE(m_ventana.llamadas, (QStringList{"RESTAURAR", "ABRIR H55|Ana  Ruiz"}));

        // Modifying with the same number and name: only the row is shown
        // again (the row the save stood for is in the store).
        QVERIFY(m_clinica->agregarPaciente("H55", "Ana  Ruiz", "H55"));
        // Runs however the function is left, including through a failed comparison, so that H55
        // never stays in the store the other tests share.
        const auto quitar = qScopeGuard(
            [this] { m_clinica->ejecutar("DELETE FROM Pacientes WHERE NoHistoria = 'H55'"); });
        m.fijarFormDatosProceso(2);
        pacienteActual("H55", "Ana  Ruiz");
        m_ventana.llamadas.clear();
        m.formulario()->ponerTexto(1, "H55");
        m.formulario()->encabezado()->setText("ANA  RUIZ");
        m.formulario()->guardar()->click();
        QCOMPARE(m_ventana.llamadas, QStringList{});
        // Another name makes the stored patient current first.
        m.fijarFormDatosProceso(2);
        m.formulario()->ponerTexto(1, "H55");
        // Only one blank fewer than the current "Ana  Ruiz", yet that is another name, so the
        // window is asked to open the patient under it.
        m.formulario()->encabezado()->setText("ANA RUIZ");
        m.formulario()->guardar()->click();
        QCOMPARE(m_ventana.llamadas, QStringList{"ABRIR H55|Ana Ruiz"});
        // Without the edit right a shown patient is not stored, whatever the button shows.
        data::sesion().ZUVGLvPermisoPacientesEditar = false;
        data::sesion().pedirRefresco(10);
        m.fijarFormDatosProceso(2);
        // Enabled by hand so that the click gets through; the refusal then has to come from the
        // save step itself and not from a greyed button.
        m.formulario()->guardar()->setEnabled(true);
        m_ventana.llamadas.clear();
        m.formulario()->guardar()->click();
        QCOMPARE(data::sesion().refrescoPendiente(), 10);
        QVERIFY(m_ventana.llamadas.isEmpty());
        delete m.formulario();
    }
};

QTEST_MAIN(TstFormulario)
#include "tst_formulario.moc"
