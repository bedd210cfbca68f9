#include "core/Lanzador.h"
#include "core/Servicios.h"
#include "core/ZUVwIniciarSesion.h"
#include "data/Sesion.h"
#include "editor/APLwDocumentos.h"
#include "editor/DatosPanelPaciente.h"
#include "engine/APLwSysRep.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/Disposicion.h"
#include "fixtures/EntradaPrograma.h"
#include "images/APLwImagenes.h"
#include "mainwindow/APLwAPP.h"
#include "mainwindow/ComponentesAPP.h"
#include "mainwindow/PacienteActual.h"
#include "structures/APLwDocumentosAdmin.h"
#include "structures/ModeloCampos.h"
#include "structures/TiposCampo.h"
#include "ui/BotonPlano.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// Every window of the program, laid out on the screens of the clinics'
// computers, is whole: no control over another, no cut text, nothing outside
// the window. A window added to the program adds one row to `ventanas()`.
namespace
{

// The window a row opens, shown; the test deletes it.
using Abrir = std::function<QWidget *()>;

struct VentanaPrueba {
    const char *nombre;
    Abrir abrir;
    ExcepcionesDisposicion excepciones;
};

QWidget *mostrada(QWidget *w)
{
    if (w) {
        w->show();
        QCoreApplication::processEvents();
    }
    return w;
}

// A window of the launcher's table, shown as the launcher would (without
// waiting for it to close).
Abrir codigo(core::CodigoVentana c)
{
    return [c] { return mostrada(core::crearVentana(c, nullptr)); };
}

// The sign-in window started with `linea` as the command line.
Abrir inicio(const QString &linea)
{
    return [linea] {
        auto *w = new core::ZUVwIniciarSesion;
        w->iniciar(linea);
        return mostrada(w);
    };
}

// The sign-in window whose store does not answer: the connection panel shows why.
QWidget *inicioSinConexion()
{
    auto *w = static_cast<core::ZUVwIniciarSesion *>(inicio(QString())());
    w->funConexionProbar("Provider=MSDASQL.1;Data Source=Almacen que no existe");
    QCoreApplication::processEvents();
    return w;
}

// The main window dressed for the signed-in account; `paciente` opens the
// clinic's patient and `vista` 2 turns to the documents module.
Abrir principal(bool paciente, int vista)
{
    return [paciente, vista]() -> QWidget * {
        auto *w = new mainwindow::APLwAPP;
        w->proIniciar_Interfaz();
        mostrada(w);
        if (paciente)
            w->componentes()->paciente()->proAPP_proPacienteABRIR("H1", "María Ruiz Gómez");
        if (vista == 2)
            w->BarraMenuVerLista1_Item_Click(2);
        QCoreApplication::processEvents();
        return w;
    };
}

// The documents module showing a document whose title is longer than the
// title's room, in upper case as the viewer puts it.
QWidget *principalConTituloLargo()
{
    auto *w = static_cast<mainwindow::APLwAPP *>(principal(true, 2)());
    w->tituloDocumentos()->setText(
        QString("Evolución de la consulta de control prenatal del segundo trimestre").toUpper());
    QCoreApplication::processEvents();
    return w;
}

// The window of `abrir` after clicks on its buttons `botones`, in order.
Abrir conClics(Abrir abrir, const QStringList &botones)
{
    return [abrir, botones]() -> QWidget * {
        QWidget *w = abrir();
        for (const QString &b : botones) {
            auto *boton = w ? w->findChild<QAbstractButton *>(b) : nullptr;
            if (!boton) {
                qWarning() << "no hay" << b;
                delete w;
                return nullptr;
            }
            boton->click();
        }
        QCoreApplication::processEvents();
        return w;
    };
}

const Abrir kEstructuras = codigo(core::VentanaDocumentosAdmin);

// The structures window with the side panel of the Paneles menu's button `n` open.
Abrir estructurasConPanel(int n)
{
    return conClics(kEstructuras, {"BotonPaneles", QString("BotonPanelesMenuBTN(%1)").arg(n)});
}

// On the design page a field's title covers the whole field (a click anywhere
// on it selects the field) and the selection bar lies on the selected field.
const ExcepcionesDisposicion kConfigurando{
    {{"Boton*Menu", "*"},
     {"ItemBorde(*)", "ItemText(*)"},
     {"ItemBorde(3)", "ItemImagen(3)"},
     {"ListaDatosBuscarMCO", "ListaDatosBuscarTXT"},
     {"PanelCampoCFG_ItemTXT_MCO(*)", "PanelCampoCFG_ItemTXT*"},
     {"PanelCampoCFG_ItemLST_MCO(*)", "PanelCampoCFG_ItemLST*"},
     {"DocumentoOBJ_MCO(*)", "DocumentoOBJ_*"},
     {"DocumentoOBJ_TTL(*)", "DocumentoOBJ_*"},
     {"DocumentoPAGmco", "*"},
     {"DocumentoSEL_MCO", "*"},
     {"DocumentoSEL_BRR", "DocumentoOBJ_*"}},
    {"DocumentoFRM"},
    {},
    {}};

// The structures window on a new structure whose one field is of kind
// `tipo`, selected by a click on its title, with its configuration panel open.
Abrir estructurasConfigurando(const char *tipo)
{
    return [tipo]() -> QWidget * {
        auto *w = qobject_cast<structures::APLwDocumentosAdmin *>(kEstructuras());
        if (!w)
            return nullptr;
        w->proFormDatos_Nuevo();
        structures::CampoRegistro r = structures::campoInicial(QString::fromLatin1(tipo));
        r.objINDX = 1;
        r.Campo = "cpo1";
        r.Titulo = "Prueba";
        r.MLateral = 1;
        r.MSuperior = 2;
        r.Activo = true;
        w->PanelCamposLST().agregar(r);
        w->DocumentoPAG()->proModulo_Documento_LoadLST(0);
        for (const char *b : {"BotonPaneles", "BotonPanelesMenuBTN(3)"})
            w->findChild<QAbstractButton *>(b)->click();
        auto *titulo = w->findChild<QWidget *>("DocumentoOBJ_TTL(1)");
        if (!titulo) {
            delete w;
            return nullptr;
        }
        QTest::mouseClick(titulo, Qt::LeftButton);
        QCoreApplication::processEvents();
        return w;
    };
}

// A new entry of the clinic's structure `estructura` in the record-entry
// window, for patient "H1" or the one named.
QWidget *editorDe(const QString &estructura, const QString &historia = "H1",
                  const QString &paciente = "María Ruiz Gómez")
{
    auto *w = new editor::APLwDocumentos;
    core::ParametrosEditor p;
    p.inProceso = 1;
    p.inPacienteNombre = paciente;
    p.inPacienteNoKX = historia;
    p.inDocumentoTitulo = estructura;
    p.inDocumentoNombre = estructura;
    w->proFormUI_Inicializar(p);
    return mostrada(w);
}

QWidget *editorDocumento()
{
    return editorDe("Consulta");
}

// A new entry of "Breve", whose fields with one line are 0.6 cm high (the
// date stamp's height), with a value typed in the text and the number, and
// two lines in the long text of 1.2 cm.
QWidget *editorBreve()
{
    QWidget *w = editorDe("Breve");
    if (!w)
        return nullptr;
    const QPair<const char *, const char *> valores[] = {
        {"DocumentoOBJ_TXT(1)", "Dolor lumbar de 3 dias"}, {"DocumentoOBJ_NUM(2)", "37"}};
    for (const auto &v : valores) {
        auto *caja = w->findChild<QLineEdit *>(v.first);
        if (!caja) {
            qWarning() << "no hay" << v.first;
            delete w;
            return nullptr;
        }
        caja->selectAll();
        QTest::keyClicks(caja, QString::fromUtf8(v.second));
        caja->deselect();
    }
    auto *nota = w->findChild<QPlainTextEdit *>("DocumentoOBJ_MEM(8)");
    if (!nota) {
        qWarning() << "no hay DocumentoOBJ_MEM(8)";
        delete w;
        return nullptr;
    }
    nota->setPlainText("Dolor lumbar\nde 3 dias");
    QCoreApplication::processEvents();
    return w;
}

// The same entry after `paso`: locked for reading, or stored, its values
// in the view's boxes (a text of two lines in its 1.2 cm field among them).
QWidget *editorBreveTras(void (editor::APLwDocumentos::*paso)())
{
    auto *w = static_cast<editor::APLwDocumentos *>(editorBreve());
    if (!w)
        return nullptr;
    (w->*paso)();
    QCoreApplication::processEvents();
    return w;
}

QWidget *editorBreveSoloLectura()
{
    return editorBreveTras(&editor::APLwDocumentos::proFormUI_SoloLectura);
}

QWidget *editorBreveGuardado()
{
    return editorBreveTras(&editor::APLwDocumentos::proFormDatos_MostrarGuardado);
}

// The entry with seven pictures: two columns of thumbnails and the
// panel's scroll bar.
QWidget *editorConMiniaturas()
{
    auto *w = static_cast<editor::APLwDocumentos *>(editorDocumento());
    if (!w)
        return nullptr;
    static QTemporaryDir carpeta;
    QImage foto(60, 40, QImage::Format_RGB32);
    foto.fill(Qt::darkGreen);
    const QString ruta = carpeta.filePath("foto.png");
    if (!foto.save(ruta))
        return nullptr;
    for (int i = 1; i <= 7; ++i)
        w->proModulo_Imagen_Agregar(ruta, QString("Foto %1").arg(i), i == 7);
    QCoreApplication::processEvents();
    return w;
}

// The same entry in the read-only view, its print pop-up open.
QWidget *editorSoloLecturaConImprimir()
{
    auto *w = static_cast<editor::APLwDocumentos *>(editorDocumento());
    if (!w)
        return nullptr;
    w->proFormUI_SoloLectura();
    ::control<ui::BotonPlano>(*w, "BotonImprimirOpciones")->click();
    QCoreApplication::processEvents();
    return w;
}

// ---- The documents as the clinician sees them once stored ----

// The main window on patient "H2", whose stored entry of "Breve" (fields
// 0.6 cm high) is listed in the documents module; with `mostrar` the entry
// is chosen and shows on the documents pane.
Abrir principalConDocumentos(bool mostrar)
{
    return [mostrar]() -> QWidget * {
        auto *w = new mainwindow::APLwAPP;
        w->proIniciar_Interfaz();
        mostrada(w);
        w->componentes()->paciente()->proAPP_proPacienteABRIR("H2", "Jorge Díaz Peña");
        w->BarraMenuVerLista1_Item_Click(2);
        QCoreApplication::processEvents();
        auto *grid = ::control<QTableWidget>(*w, "ModuloDOCBarraL_LST");
        if (!grid || grid->rowCount() != 1) {
            qWarning() << "la lista no tiene la entrada de H2";
            delete w;
            return nullptr;
        }
        if (mostrar) {
            grid->selectRow(0);
            QCoreApplication::processEvents();
        }
        return w;
    };
}

// A new entry of "Junta", whose fields lie as close as the designer lets
// them, stored with Ctrl+G: the read-only view the window turns into. The
// entries go to patient "H3", so that the other states stay as they are.
QWidget *editorGuardado()
{
    auto *w = static_cast<editor::APLwDocumentos *>(editorDe("Junta", "H3", "Luis Mora Gil"));
    if (!w)
        return nullptr;
    const QPair<const char *, const char *> valores[] = {{"DocumentoOBJ_TXT(1)", "Cefalea"},
                                                         {"DocumentoOBJ_NUM(2)", "72"},
                                                         {"DocumentoOBJ_TXT(3)", "Sin fiebre"}};
    for (const auto &v : valores) {
        auto *caja = w->findChild<QLineEdit *>(v.first);
        if (!caja) {
            qWarning() << "no hay" << v.first;
            delete w;
            return nullptr;
        }
        caja->setText(QString::fromUtf8(v.second));
    }
    QTest::keyClick(w->findChild<QLineEdit *>("FormDatosTituloTXT"), Qt::Key_G,
                    Qt::ControlModifier);
    QCoreApplication::processEvents();
    if (w->estado().ZUVDOCvFormDatosProceso != 2) {
        qWarning() << "la entrada no se guardó";
        delete w;
        return nullptr;
    }
    return w;
}

// The record-entry window with the patient panel filled: a birth date whose
// age runs to years and months, longer than the panel is wide.
QWidget *editorConPaciente()
{
    auto *w = static_cast<editor::APLwDocumentos *>(editorDocumento());
    if (!w)
        return nullptr;
    core::FormularioPaciente f;
    f.nombre = "MARÍA RUIZ GÓMEZ";
    f.textos = {{1, "H1"}, {2, "51000111"}, {7, "02/02/1990"}, {8, "3104567890"}};
    f.listas = {{1, "Cédula de ciudadanía"}, {2, "Femenino"}, {5, "Docente"}};
    f.edad = "36 años y 10 meses de edad";
    w->proFormUI_PanelPaciente_Poner(
        editor::DatosPanelPaciente::deFormulario("María Ruiz Gómez", f));
    QCoreApplication::processEvents();
    return w;
}

// The Add pop-up's prescriptions from templates, a search typed: its clear
// button shows over the search box's border.
QWidget *editorBuscandoPrescripciones()
{
    QWidget *w = conClics(editorDocumento, {"BotonAgregar", "BotonAgregarMenuBTN(4)"})();
    auto *buscar = w ? w->findChild<QLineEdit *>("BotonAgregarMenuPresBuscarTXT") : nullptr;
    if (!buscar) {
        delete w;
        return nullptr;
    }
    buscar->setFocus();
    QTest::keyClicks(buscar, "ibu");
    QCoreApplication::processEvents();
    return w;
}

// ---- end of the stored documents' states ----

// Field frames hold their inputs and buttons, the page's frame its fields;
// the artwork of the page area lies under the page; the print arrow covers
// the right end of the print button.
const ExcepcionesDisposicion kDocumento{{{"FormDatosTituloMCO", "FormDatosTituloTXT"},
                                         {"BotonImprimir", "BotonImprimirOpciones"},
                                         {"ItemListMCO(*)", "ItemList*"},
                                         // The pop-ups open over whatever lies under them.
                                         {"Boton*Menu", "*"},
                                         {"DocumentoOBJ_MCO(*)", "DocumentoOBJ_*"},
                                         {"DocumentoPAGmco", "*"},
                                         {"DocumentoFRM_IMGfdo", "DocumentoPAG"},
                                         // The selection mark rings its thumbnail.
                                         {"PanelImagenesLST_IMGsel", "PanelImagenesLST_IMGmco(*)"}},
                                        {"DocumentoFRM"},
                                        // Takes the wheel from out of sight; a picture
                                        // fills its square thumbnail, cut by its frame.
                                        {"FormScroll", "PanelImagenesLST_IMG(*)"},
                                        {},
                                        // The open Add pop-up lies over the page's fields.
                                        {{"DocumentoOBJ_*", "BotonAgregarMenu"}}};

// The entry whose automatic copy failed at a tick (its recovery folder's
// parent is a file): the notice band is shown with the system's reason.
QWidget *editorConAvisoDeCopias()
{
    static QTemporaryDir carpeta;
    QFile tapon(carpeta.filePath("tapon"));
    if (!tapon.open(QIODevice::WriteOnly))
        return nullptr;
    tapon.close();
    data::Sesion &s = data::sesion();
    s.ZUVGLvCarpetaRecuperacion = carpeta.filePath("tapon/Recuperacion/");
    s.ZUVGLvOpcDClinicoGuardarAuto = true;
    s.ZUVGLvOpcDClinicoGuardarAutoCada = 1;
    auto *w = static_cast<editor::APLwDocumentos *>(editorDocumento());
    if (!w)
        return nullptr;
    w->PanelResumenTiempo_Timer();
    QCoreApplication::processEvents();
    return w;
}

// The image window on a picture wider than its canvas.
QWidget *informe()
{
    engine::proReporteMostrar(30, false);
    QCoreApplication::processEvents();
    return engine::APLwSysRep::abierta();
}

// What each window places over another, or out of sight, on purpose.
// A shown panel covers the status label "Label6"; boxes frame their inputs.
const ExcepcionesDisposicion kInicio{{{"Label6", "m*_Frame"},
                                      {"mContraseña_Shape1", "mContraseña_LSTFRM"},
                                      {"mContraseña_Shape2", "mContraseña_Text1"},
                                      {"mAccesoR_Shape1", "mAccesoR_*"},
                                      {"mConectarEr_Shape1", "mConectarEr_Text2"}},
                                     {},
                                     {},
                                     {}};

const ExcepcionesDisposicion kPrincipal{
    // The status labels lie under the pages; the artwork at the foot of a
    // frame under its page.
    {{"FormMenu", "*"},
     {"BarraMenuBuscar", "*"},
     {"ModuloPAC_LBLEstado", "ModuloPAC_FRM"},
     {"ModuloDOC_LBLEstado", "ModuloDOC_FRM"},
     {"ModuloPAC_FRMimg", "ModuloPAC_Form"},
     {"ModuloDOC_FRMimg", "ModuloDOC_DocPAG"},
     // The documents list's status waits under the list's frame; the
     // module's picture in its lower left corner shares that corner with the
     // pane's frame; the shown document's border lies under its fields.
     {"ModuloDOCBarraL_LBLEstado", "ModuloDOCBarraL_LSTfrm"},
     {"ModuloDOCimg", "ModuloDOC_FRM"},
     {"ModuloDOC_DocPAGmco", "*"}},
    {"ModuloPAC_FRM", "ModuloDOC_FRM"},
    // Takes the wheel from out of sight.
    {"FormScroll"},
    // A title longer than its room is cut with "…".
    {"ModuloDOC_LBLTitulo"},
    // The open main menu lies over the module buttons and the patient's
    // name under it: a click there goes to the menu.
    {{"BarraMenuVer(*)", "FormMenu"}, {"ModuloPAC_PacienteNombre", "FormMenu"}}};

const ExcepcionesDisposicion kEnEstructuras{
    // The pop-up menus open over whatever lies under them.
    {{"Boton*Menu", "*"},
     {"ItemBorde(*)", "ItemText(*)"},
     {"ItemBorde(3)", "ItemImagen(3)"},
     {"ListaDatosBuscarMCO", "ListaDatosBuscarTXT"},
     {"PanelCampoCFG_ItemTXT_MCO(*)", "PanelCampoCFG_ItemTXT*"},
     // As on the record-entry page: field frames hold their inputs, the
     // page's frame and the selection band lie under the fields.
     {"DocumentoOBJ_MCO(*)", "DocumentoOBJ_*"},
     {"DocumentoPAGmco", "*"},
     {"DocumentoSEL_MCO", "*"}},
    {"DocumentoFRM"},
    {},
    {}};

// Boxes frame their inputs; the tab buttons reach into the page they open.
const ExcepcionesDisposicion kOpciones{{{"ItemBorde(*)", "ItemText(*)"},
                                        {"ItemListBorde(*)", "ItemList*"},
                                        {"ListView1Borde", "ListView1"},
                                        {"ItemImageFirmaBorde", "ItemImageFirma"},
                                        {"TabBoton(*)", "TabContenido(*)"}},
                                       {},
                                       {},
                                       {}};

const ExcepcionesDisposicion kCie10{
    {{"ItemBorde", "ItemText"}, {"ItemBorde", "ItemBoton"}, {"ListadoBorde", "Listado"}},
    {},
    {},
    {}};

// The list's frame lies inside its border on purpose.
const ExcepcionesDisposicion kPendientes{{{"ListadoBorde", "ListadoFRM"}}, {}, {}, {}};

const ExcepcionesDisposicion kAcerca{
    // The band down the left holds the logo, and the logo the link ". . .".
    {{"Shape2", "*"}, {"Image1", "Label1"}},
    {},
    {},
    {}};

const ExcepcionesDisposicion kContrasena{{{"ItemBorde(*)", "ItemText(*)"}}, {}, {}, {}};

const ExcepcionesDisposicion kError{
    {{"TextBorde1", "Text1"}},
    {},
    // The technical details wait under the folded window's lower edge.
    {"Label3(*)", "Label4", "Label5", "Label6", "Label7"},
    {}};

// The catalogue windows (payers, users): the button bar behind its buttons.
const ExcepcionesDisposicion kCatalogo{{{"BarraBotones", "Boton*"},
                                        {"BarraBotones", "ListaDatosBuscarFRM"},
                                        {"ItemBorde(*)", "ItemText(*)"},
                                        {"ItemBorde(*)", "ItemImagen(*)"},
                                        {"ItemListBorde(*)", "ItemList*"},
                                        {"ListaDatosBuscarMCO", "ListaDatosBuscarTXT"}},
                                       {},
                                       {},
                                       {}};

const ExcepcionesDisposicion kPrescripciones{{{"ListaDatosMarco", "ListaDatos*"},
                                              {"ListaDatosBuscarMCO", "ListaDatosBuscarTXT"},
                                              {"ItemBorde(*)", "ItemText(*)"},
                                              {"ItemListBorde(*)", "ItemList*"},
                                              // The sample sheet's texts on its paper.
                                              {"FormularioFDO(*)", "Formulario_*"},
                                              // The command band lies under its buttons.
                                              {"FormDatosBarraH", "Boton*"}},
                                             {"PrescripcionFRM"},
                                             {},
                                             {}};

const ExcepcionesDisposicion kFormulario{{{"ItemBorde(*)", "ItemText(*)"},
                                          {"ItemListBorde(*)", "ItemList*"},
                                          // The open tab joins its page.
                                          {"TabBoton(*)", "TabContenido(*)"},
                                          {"Formulario_Fondo(*)", "Formulario_*"}},
                                         {},
                                         {},
                                         {}};

const ExcepcionesDisposicion kInforme{
    // The caption is centred on the whole bar; "CARGANDO..." waits under the report.
    {{"FormBarraTituloTXT", "FormBarraTitulo_BTNmin"}, {"FormEstado", "VistaInforme"}},
    {},
    {},
    {}};

// The printer field's box lies under its text and button.
const ExcepcionesDisposicion kImprimirTodos{{{"ItemListBorde(*)", "ItemList*"}}, {}, {}, {}};
// The image editor on a picture larger than any of the screens, fitted.
QWidget *imagenes()
{
    QImage imagen(3000, 2000, QImage::Format_RGB32);
    imagen.fill(Qt::darkCyan);
    auto *w = new images::APLwImagenes(imagen, 1);
    w->setTitulo("Radiografía de tórax");
    return mostrada(w);
}

const QList<VentanaPrueba> &ventanas()
{
    static const QList<VentanaPrueba> lista{
        {"inicio de sesión", inicio(QString()), kInicio},
        {"inicio de sesión en una copia", inicio("LC_T1"), kInicio},
        {"inicio de sesión sin conexión", inicioSinConexion, kInicio},
        {"principal", principal(false, 1), kPrincipal},
        {"principal con paciente", principal(true, 1), kPrincipal},
        {"principal en documentos", principal(true, 2), kPrincipal},
        {"principal con un título largo", principalConTituloLargo, kPrincipal},
        {"principal con el menú", conClics(principal(true, 1), {"BarraTituloBTN_Menu"}),
         kPrincipal},
        {"principal con la búsqueda", conClics(principal(false, 1), {"BarraMenuBuscarBTN"}),
         kPrincipal},
        {"estructuras", kEstructuras, kEnEstructuras},
        {"estructuras con campos", estructurasConPanel(1), kEnEstructuras},
        {"estructuras con plantillas", estructurasConPanel(2), kEnEstructuras},
        {"estructuras con configuración", estructurasConPanel(3), kEnEstructuras},
        {"estructuras con el menú Paneles", conClics(kEstructuras, {"BotonPaneles"}),
         kEnEstructuras},
        // The configuration panel of a field of each kind.
        {"estructuras configurando un texto corto", estructurasConfigurando("TXTCT"),
         kConfigurando},
        {"estructuras configurando un texto amplio", estructurasConfigurando("TXTAM"),
         kConfigurando},
        {"estructuras configurando un número", estructurasConfigurando("NUMER"), kConfigurando},
        {"estructuras configurando un número incrementable", estructurasConfigurando("NUMIN"),
         kConfigurando},
        {"estructuras configurando un listado", estructurasConfigurando("LSTDO"), kConfigurando},
        {"estructuras configurando un listado de BD", estructurasConfigurando("LSTBD"),
         kConfigurando},
        {"estructuras configurando un sí o no", estructurasConfigurando("OSINO"), kConfigurando},
        {"estructuras configurando una fecha", estructurasConfigurando("FECHA"), kConfigurando},
        {"estructuras configurando una imagen", estructurasConfigurando("IMGEN"), kConfigurando},
        {"estructuras configurando una búsqueda", estructurasConfigurando("BUSBD"), kConfigurando},
        {"estructuras configurando un calculado", estructurasConfigurando("CPOCA"), kConfigurando},
        {"estructuras configurando un título", estructurasConfigurando("TTULO"), kConfigurando},
        {"estructuras configurando un separador", estructurasConfigurando("TTSEP"), kConfigurando},
        {"estructuras con el menú Opciones", conClics(kEstructuras, {"BotonOpciones"}),
         kEnEstructuras},
        {"CIE10", codigo(core::VentanaRefCIE10), kCie10},
        {"acerca de", codigo(core::VentanaAcerca), kAcerca},
        {"ayudas", codigo(core::VentanaAyudas), {}},
        {"contraseña", codigo(core::VentanaContrasena), kContrasena},
        {"error", codigo(core::VentanaError), kError},
        {"error con detalles", conClics(codigo(core::VentanaError), {"BotonMostrar"}), kError},
        {"entidades", codigo(core::VentanaEntidades), kCatalogo},
        {"usuarios", codigo(core::VentanaUsuarios), kCatalogo},
        {"prescripciones", codigo(core::VentanaPrescripciones), kPrescripciones},
        {"formulario", codigo(core::VentanaFormulario), kFormulario},
        {"informe", informe, kInforme},
        {"documento", editorDocumento, kDocumento},
        {"guardar documento", codigo(core::VentanaDocumentosGuardar), {}},
        {"opciones", codigo(core::VentanaOpciones), kOpciones},
        {"documento con el menú Agregar", conClics(editorDocumento, {"BotonAgregar"}), kDocumento},
        {"documento con el menú Opciones", conClics(editorDocumento, {"BotonOpciones"}),
         kDocumento},
        {"imprimir documentos", codigo(core::VentanaDocumentosImprimirTodos), kImprimirTodos},
        {"imágenes", imagenes, {}},
        {"documentos pendientes", codigo(core::VentanaDocumentosPendientes), kPendientes},
        {"documento con prescripciones guardadas",
         conClics(editorDocumento, {"BotonAgregar", "BotonAgregarMenuBTN(4)"}), kDocumento},
        {"documento con el menú Imprimir", editorSoloLecturaConImprimir, kDocumento},
        {"documento con dos columnas de miniaturas", editorConMiniaturas, kDocumento},
        {"documento con campos de 0,6 cm", editorBreve, kDocumento},
        {"documento con campos de 0,6 cm en solo lectura", editorBreveSoloLectura, kDocumento},
        {"documento con campos de 0,6 cm guardado", editorBreveGuardado, kDocumento},
        {"documento con el aviso de copias automáticas", editorConAvisoDeCopias, kDocumento},
        {"principal con la lista de documentos", principalConDocumentos(false), kPrincipal},
        {"principal con un documento de campos de 0,6 cm", principalConDocumentos(true),
         kPrincipal},
        {"documento guardado", editorGuardado, kDocumento},
        {"documento con paciente", editorConPaciente, kDocumento},
        {"documento buscando prescripciones", editorBuscandoPrescripciones, kDocumento},
        // Windows still to come take one row each here.
    };
    return lista;
}

} // namespace

class TstDisposicion : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;

    // The window of `v` opened on a screen of `pantalla` with a 40-pixel task bar.
    QWidget *abrir(const VentanaPrueba &v, const QSize &pantalla)
    {
        PlataformaPrueba &p = *m_clinica->plataforma();
        p.pantalla = QRect(QPoint(0, 0), pantalla);
        p.trabajo = QRect(0, 0, pantalla.width(), pantalla.height() - 40);
        QWidget *w = v.abrir();
        return w && w->isVisible() ? w : nullptr;
    }

    // For people to look at: CLINARA_CAPTURAS names a folder for a picture of each window.
    static void capturar(QWidget &w, const char *ventana, const QSize &pantalla)
    {
        const QString carpeta = qEnvironmentVariable("CLINARA_CAPTURAS");
        if (carpeta.isEmpty())
            return;
        const QString nombre = QString("%1 %2x%3.png")
                                   .arg(QString::fromUtf8(ventana))
                                   .arg(pantalla.width())
                                   .arg(pantalla.height());
        w.grab().save(QDir(carpeta).filePath(nombre));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(m_clinica->agregarPaciente("H1", "María Ruiz Gómez", "51000111"));
        QVERIFY(m_clinica->agregarUsuario("Ana Pérez", "CLAVE"));
        // A structure "Consulta" with a field of each common kind.
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {"Consulta", "Consulta", true}));
        const char *const tipos[] = {"TXTCT", "TXTAM", "NUMIN", "FECHA", "OSINO", "LSTDO"};
        for (int i = 0; i < 6; ++i)
            QVERIFY(m_clinica->ejecutar(
                "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
                "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, Activo) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {"Consulta", i + 1, QString("campo%1").arg(i + 1), QString("Título %1").arg(i + 1),
                 QString::fromLatin1(tipos[i]), "1", QString::number(2 + i * 2), "8", "1", "", "50",
                 "ZUV5¶¶", "0", true}));
        // A store is confirmed with the confirmation window's own button.
        m_clinica->plataforma()->alEjecutar = entrada_programa::confirmarGuardados;
        // "Junta": fields as close as the designer lets them (a field takes its
        // caption's 315 twips over its height), the last one 0.6 cm high.
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {"Junta", "Junta", true}));
        const struct {
            const char *campo, *objeto, *superior, *alto, *tamano;
        } juntos[] = {{"motivo", "TXTCT", "2", "1", "50"},
                      {"peso", "NUMER", "3.56", "1", "Byte (0 a 255)"},
                      {"nota", "TXTCT", "5.12", "0.6", "50"}};
        for (int i = 0; i < 3; ++i)
            QVERIFY(m_clinica->ejecutar(
                "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
                "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, Activo) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {"Junta", i + 1, juntos[i].campo, QString("Junta %1").arg(i + 1), juntos[i].objeto,
                 "1", juntos[i].superior, "8", juntos[i].alto, "", juntos[i].tamano, "ZUV5¶¶", "0",
                 true}));
        QVERIFY(m_clinica->ejecutar("CREATE TABLE Junta (NoHistoria VARCHAR(15), NoDocumento "
                                    "INTEGER, motivo VARCHAR(50), peso DOUBLE PRECISION, "
                                    "nota VARCHAR(50))"));
        QVERIFY(m_clinica->agregarPaciente("H3", "Luis Mora Gil", "80000333"));
        // Patient "H2" has one stored entry of "Breve", written by the account.
        QVERIFY(m_clinica->agregarPaciente("H2", "Jorge Díaz Peña", "79000222"));
        QVERIFY(m_clinica->ejecutar("UPDATE Usuarios SET KXpreferenciaDCConfidencialidad = 0"));
        QVERIFY(m_clinica->ejecutar(
            "CREATE TABLE Breve (NoHistoria VARCHAR(15), NoDocumento INTEGER, breve1 "
            "VARCHAR(50), breve2 DOUBLE PRECISION, breve3 DATE, breve4 VARCHAR(50), "
            "breve5 DOUBLE PRECISION, breve6 DOUBLE PRECISION, breve7 VARCHAR(50), "
            "breve8 TEXT)"));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO Documentos (NoHistoria, NoDocumento, Clasificacion, Fecha, Hora, "
            "RegistroUsuario) VALUES (?, ?, ?, ?, ?, ?)",
            {"H2", 1, QVariant(QMetaType(QMetaType::QString)), QDate(2026, 12, 14), "06:20:00",
             "Ana Pérez"}));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO DocumentosC (NoHistoria, NoDocumento, Documento) VALUES (?, ?, ?)",
            {"H2", 1, "Breve"}));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO Breve (NoHistoria, NoDocumento, breve1, breve2, breve3, "
            "breve4, breve5, breve6, breve7, breve8) VALUES (?, ?, ?, ?, ?, ?, "
            "?, ?, "
            "?, ?)",
            {"H2", 1, "Dolor lumbar de 3 dias", 0, QDate(2026, 12, 14), "Sí", 4, 3, "Acetaminofen",
             "Dolor lumbar\nde 3 dias"}));
        // "Breve": every kind with one line as low as the date stamp, and a
        // long text of two lines.
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {"Breve", "Breve", true}));
        const struct {
            const char *objeto, *alto, *tamano, *datos;
        } breves[] = {
            {"TXTCT", "0.6", "50", "ZUV5¶¶"}, {"NUMER", "0.6", "Byte (0 a 255)", "ZUV5¶¶"},
            {"FECHA", "0.6", "", "ZUV5¶¶"},   {"LSTDO", "0.6", "", "ZUV5¶¶"},
            {"CPOCA", "0.6", "", "ZUV5¶¶"},   {"NUMIN", "0.6", "Byte (0 a 255)", "ZUV5¶3¶"},
            {"BUSBD", "0.6", "", "ZUV5¶¶"},   {"TXTAM", "1.2", "", "ZUV5¶¶"}};
        for (int i = 0; i < 8; ++i)
            QVERIFY(m_clinica->ejecutar(
                "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
                "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, Activo) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {"Breve", i + 1, QString("breve%1").arg(i + 1), QString("Breve %1").arg(i + 1),
                 QString::fromLatin1(breves[i].objeto), "1", QString::number(2 + i * 1.5), "8",
                 breves[i].alto, "", breves[i].tamano, QString::fromUtf8(breves[i].datos), "0",
                 true}));
    }

    void init()
    {
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Ana Pérez";
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvConexionReferencia = m_clinica->cadenaReferencia();
        s.ZUVGLvSesionFecha = QDate(2026, 12, 16);
        s.ZUVGLvEquipoPrincipal = true;
        s.ZUVGLvPermisoPacientesAcceso = true;
        s.ZUVGLvPermisoPacientesCrear = true;
        s.ZUVGLvPermisoDocumentosClinicosAcceso = true;
        s.ZUVGLvPermisoDocumentosClinicosCrear = true;
        s.ZUVGLvPermisoDocumentosClinicosImprimir = true;
        s.ZUVGLvPermisoConfiguracionAcceso = true;
        s.ZUVGLvPermisoEntidadesAcceso = true;
        s.ZUVGLvPermisoUsuariosAcceso = true;
        // A date stamp with the longest day name: "Miércoles 16/DIC/2026, 10:33:58 AM".
        m_clinica->plataforma()->momento = QDateTime(s.ZUVGLvSesionFecha, QTime(10, 33, 58));
    }

    void cleanup()
    {
        engine::proReporteCerrar();
        cerrarVentanas();
    }

    // The check itself, on a small window of its own: each case names what it
    // must report, or nothing for a window it must leave alone.
    void revision_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("hallazgo");
        QTest::newRow("encima") << "encima"
                                << "Prueba en pantalla 800 × 600: «A» (10,10 100×30) y «B» "
                                   "(80,20 100×30) se superponen";
        QTest::newRow("encima a propósito") << "encima nombrado"
                                            << "";
        QTest::newRow("un píxel de borde común") << "roce"
                                                 << "";
        QTest::newRow("oculto") << "oculto"
                                << "";
        QTest::newRow("texto cortado") << "cortado"
                                       << "«L» (10,10 40×20) no muestra entero";
        QTest::newRow("fuera") << "fuera"
                               << "«F» (380,10 50×20) sale de «Prueba» (0,0 400×300)";
        QTest::newRow("fuera a propósito") << "fuera nombrado"
                                           << "";
        QTest::newRow("página que se desplaza") << "desplazable"
                                                << "";
        QTest::newRow("página que no se desplaza") << "pagina"
                                                   << "«Marco/Pagina» (0,0 200×500)";
        QTest::newRow("contenido más ancho que su vista")
            << "ancho"
            << "«Vista/qt_scrollarea_viewport/Lienzo» "
               "(300 de ancho) no cabe a lo ancho";
        QTest::newRow("contenido que cabe") << "angosto"
                                            << "";
        QTest::newRow("fuera de la pantalla") << "pantalla"
                                              << "la ventana (-10,0 400×300)";
        QTest::newRow("valor cortado") << "valor bajo"
                                       << "«V» (10,10 200×11) no muestra entera la línea "
                                          "«Dolor lumbar de 3 dias»";
        QTest::newRow("valor entero") << "valor"
                                      << "";
        QTest::newRow("vista cortada") << "vista baja"
                                       << "«V» (10,10 200×14) no muestra entera la línea "
                                          "«Dolor lumbar de 3 dias»";
        QTest::newRow("vista entera") << "vista"
                                      << "";
        // A locked box exactly one line high (the line on whole pixels) can
        // still be scrolled by that line; one pixel more leaves nothing to scroll.
        QTest::newRow("vista que se desplaza")
            << "vista justa"
            << "«V» (10,10 200×21) se desplaza 1 líneas aunque su texto (21 píxeles) cabe en 21";
        QTest::newRow("vista quieta") << "vista holgada"
                                      << "";
        // A frame made after a button lies over it: a click at the
        // button's centre lands on the frame.
        QTest::newRow("botón bajo un marco") << "tapado"
                                             << "«A» (10,10 100×30) no recibe el clic en su "
                                                "centro (59,24): lo toma «Borde»";
        QTest::newRow("botón sobre su marco") << "sobre el marco"
                                              << "";
        QTest::newRow("botón bajo un marco a propósito") << "tapado nombrado"
                                                         << "";
        QTest::newRow("botón bajo un marco que deja pasar el ratón") << "tapado transparente"
                                                                     << "";
        QTest::newRow("botón apagado bajo un marco") << "tapado apagado"
                                                     << "";
    }
    void revision()
    {
        QFETCH(QString, caso);
        QFETCH(QString, hallazgo);
        QWidget w;
        w.setObjectName("Prueba");
        w.setGeometry(caso == "pantalla" ? -10 : 0, 0, 400, 300);
        ExcepcionesDisposicion e;
        const auto boton = [&w](const char *nombre, const QRect &r) {
            auto *b = new QPushButton(QString::fromLatin1(nombre), &w);
            b->setObjectName(nombre);
            b->setGeometry(r);
            return b;
        };
        if (caso.startsWith("encima") || caso == "oculto") {
            boton("A", {10, 10, 100, 30});
            // Clear of A's centre: only the overlap is judged.
            boton("B", {80, 20, 100, 30})->setHidden(caso == "oculto");
            if (caso == "encima nombrado")
                e.superpuestos << qMakePair(QString("B"), QString("A"));
        } else if (caso == "roce") {
            boton("A", {10, 10, 100, 30});
            boton("B", {10, 39, 100, 30});
        } else if (caso == "cortado" || caso.startsWith("fuera")) {
            auto *l = new QLabel("Un texto que no cabe", &w);
            l->setObjectName(caso == "cortado" ? "L" : "F");
            l->setGeometry(caso == "cortado" ? QRect(10, 10, 40, 20) : QRect(380, 10, 50, 20));
            l->setText(caso == "cortado" ? l->text() : "F");
            if (caso == "fuera nombrado")
                e.fuera << "F";
        } else if (caso == "ancho" || caso == "angosto") {
            auto *vista = new QScrollArea(&w);
            vista->setObjectName("Vista");
            vista->setFrameShape(QFrame::NoFrame);
            vista->setGeometry(0, 0, 200, 100);
            auto *lienzo = new QWidget;
            lienzo->setObjectName("Lienzo");
            lienzo->resize(caso == "ancho" ? 300 : 150, 400);
            vista->setWidget(lienzo);
        } else if (caso.startsWith("valor") || caso.startsWith("vista")) {
            // A frameless box in the page's font, as the record-entry page lays its values.
            QWidget *v = nullptr;
            if (caso.startsWith("valor")) {
                auto *e = new QLineEdit("Dolor lumbar de 3 dias", &w);
                e->setFrame(false);
                e->setGeometry(10, 10, 200, caso == "valor bajo" ? 11 : 24);
                v = e;
            } else {
                auto *m = new QPlainTextEdit("Dolor lumbar de 3 dias", &w);
                m->setFrameShape(QFrame::NoFrame);
                m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                m->setGeometry(10, 10, 200, caso == "vista baja" ? 14 : 28);
                if (caso == "vista justa" || caso == "vista holgada") {
                    m->setReadOnly(true);
                    m->document()->setDocumentMargin(0);
                    m->setGeometry(10, 10, 200, caso == "vista justa" ? 21 : 22);
                }
                v = m;
            }
            v->setObjectName("V");
            QFont fuente("Open Sans");
            fuente.setPointSizeF(11.25);
            v->setFont(fuente);
        } else if (caso.startsWith("tapado") || caso == "sobre el marco") {
            // The frame named as lying over the button, so that only the
            // click is judged here.
            e.superpuestos << qMakePair(QString("Borde"), QString("A"));
            auto *borde = new QFrame(&w);
            borde->setObjectName("Borde");
            borde->setGeometry(5, 5, 110, 40);
            auto *a = boton("A", {10, 10, 100, 30});
            if (caso != "sobre el marco")
                borde->raise();
            if (caso == "tapado nombrado")
                e.cubiertos << qMakePair(QString("A"), QString("Borde"));
            borde->setAttribute(Qt::WA_TransparentForMouseEvents, caso == "tapado transparente");
            a->setEnabled(caso != "tapado apagado");
        } else if (caso == "desplazable" || caso == "pagina") {
            auto *marco = new QFrame(&w);
            marco->setObjectName("Marco");
            marco->setGeometry(0, 0, 200, 100);
            auto *pagina = new QFrame(marco);
            pagina->setObjectName("Pagina");
            pagina->setGeometry(0, 0, 200, 500);
            if (caso == "desplazable")
                e.desplazables << "Marco";
        }
        w.show();
        const QStringList fallas = revisarDisposicion(w, QSize(800, 600), e);
        if (hallazgo.isEmpty()) {
            QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join('\n')));
        } else {
            QCOMPARE(fallas.size(), 1);
            QVERIFY2(fallas.first().contains(hallazgo), qPrintable(fallas.first()));
        }
    }

    void ventanaEntera_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QSize>("pantalla");
        const QSize pantallas[] = {{1366, 768}, {1600, 900}, {1920, 1080}};
        for (int i = 0; i < ventanas().size(); ++i)
            for (const QSize &p : pantallas)
                QTest::addRow("%s %dx%d", ventanas().at(i).nombre, p.width(), p.height()) << i << p;
    }

    void ventanaEntera()
    {
        QFETCH(int, indice);
        QFETCH(QSize, pantalla);
        const VentanaPrueba &v = ventanas().at(indice);
        QPointer<QWidget> w = abrir(v, pantalla);
        QVERIFY(w);
        capturar(*w, v.nombre, pantalla);
        const QStringList fallas = revisarDisposicion(*w, pantalla, v.excepciones);
        for (const QString &f : fallas)
            qWarning().noquote() << f;
        QVERIFY2(fallas.isEmpty(), qPrintable(QString("%1 fallas de disposición, la primera: %2")
                                                  .arg(fallas.size())
                                                  .arg(fallas.value(0))));
    }

    // On a screen smaller than the least window size the windows that follow
    // the screen keep that size, lie at no negative place and stay whole: the
    // main window's patient page (757 pixels designed) narrows to what its
    // module keeps beside the side bar at 1024 rather than pass under its bar,
    // and the documents module's toolbar keeps clear of the module's title.
    void pantallaPequena_data()
    {
        QTest::addColumn<int>("indice");
        for (int i = 0; i < ventanas().size(); ++i) {
            const QString nombre = QString::fromUtf8(ventanas().at(i).nombre);
            if (nombre == "principal" || nombre == "principal con paciente" ||
                nombre == "principal en documentos" || nombre == "principal con un título largo" ||
                nombre.startsWith("estructuras"))
                QTest::newRow(ventanas().at(i).nombre) << i;
        }
    }
    void pantallaPequena()
    {
        QFETCH(int, indice);
        const QSize pantalla(800, 500);
        const VentanaPrueba &v = ventanas().at(indice);
        QPointer<QWidget> w = abrir(v, pantalla);
        QVERIFY(w);
        QVERIFY2(w->width() >= 1024 && w->height() >= 600,
                 qPrintable(QString("%1 × %2").arg(w->width()).arg(w->height())));
        QVERIFY(w->x() >= 0 && w->y() >= 0);
        capturar(*w, v.nombre, pantalla);
        const QStringList fallas = revisarDisposicion(*w, pantalla, v.excepciones);
        for (const QString &f : fallas)
            qWarning().noquote() << f;
        QVERIFY(fallas.isEmpty());
    }

    // Opening a drop-down of the documents toolbar, and closing it, changes
    // the look of its button, never where the toolbar's buttons stand.
    void barraDeDocumentosQuieta_data()
    {
        QTest::addColumn<int>("boton");
        QTest::newRow("Agregar nuevo documento") << 1;
        QTest::newRow("Imprimir") << 3;
    }
    void barraDeDocumentosQuieta()
    {
        QFETCH(int, boton);
        data::sesion().ZUVGLvPlantillasMenu = "Breve¶Breve¶";
        const QSize pantalla(1366, 768);
        PlataformaPrueba &p = *m_clinica->plataforma();
        p.pantalla = QRect(QPoint(0, 0), pantalla);
        p.trabajo = QRect(0, 0, pantalla.width(), pantalla.height() - 40);
        QPointer<QWidget> w = principalConDocumentos(true)();
        QVERIFY(w);
        const auto lugares = [&w] {
            QList<QRect> r;
            for (int i = 1; i <= 3; ++i) {
                auto *b = ::control<QPushButton>(*w, QString("ModuloDOC_BRRBTN(%1)").arg(i));
                r << QRect(b->mapTo(w, QPoint(0, 0)), b->size());
            }
            return r;
        };
        const QList<QRect> quietos = lugares();
        auto *b = ::control<QPushButton>(*w, QString("ModuloDOC_BRRBTN(%1)").arg(boton));
        QVERIFY(b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        QCoreApplication::processEvents();
        QVERIFY(b->property("abierto").toBool());
        QCOMPARE(lugares(), quietos);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        QCoreApplication::processEvents();
        QVERIFY(!b->property("abierto").toBool());
        QCOMPARE(lugares(), quietos);
    }
};

QTEST_MAIN(TstDisposicion)
#include "tst_disposicion.moc"
