#pragma once

#include "core/PreguntaCambios.h"
#include "data/LecturaArchivo.h"
#include "documents/AnfitrionCampos.h"
#include "documents/AnfitrionEditor.h"
#include "documents/EstadoEditor.h"
#include "editor/AccionImprimir.h"
#include "editor/PrescripcionesGuardadas.h"
#include "ui/ConexionAcotada.h"

#include <QDate>
#include <QImage>
#include <QTime>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

class QCloseEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QTimer;

namespace data
{
struct ErrorBd;
}

namespace ui
{
class BarraTitulo;
class BotonPlano;
class Rejilla;
} // namespace ui

namespace core
{
struct ParametrosEditor;
class ZUVmMouseScroll;
} // namespace core

namespace printing
{
struct PanelPacienteImpreso;
}

namespace documents
{
class ContenidoEntrada;
struct PartesEntrada;
struct EntradaClinica;
class PaginaCampos;
class MiniaturaImagen;
class PanelImagenes;
class PanelPrescripciones;
class HojaPrescripcion;
} // namespace documents

namespace editor
{

class AvisoRecuperacion;
class OpcionEditor;
struct DatosPanelPaciente;

using documents::Arreglo;
using documents::EntradaClinica;
using documents::FirmaDocumento;
using documents::HojaPrescripcion;
using documents::PaginaCampos;
using documents::PanelImagenes;
using documents::PanelPrescripciones;

// The record-entry window: one entry of one patient, from its opening to its
// store, or a stored entry read again. Borderless with its drawn title bar;
// the toolbar, the patient panel, the page frame and the content column are
// placed by DistribucionEditor whenever its size changes. Its state
// (EstadoEditor, its own) starts at zero; the constructor reads no session value.
class APLwDocumentos : public QWidget,
                       public documents::AnfitrionCampos,
                       public documents::AnfitrionEditor
{
    Q_OBJECT

public:
    static constexpr int kPaginaArriba = 360; // twips from the top of the page area

    explicit APLwDocumentos(QWidget *parent = nullptr);
    ~APLwDocumentos() override;

    // The window's state, for reading; it changes only through the procedures
    // below and the content code the window hosts.
    const documents::EstadoEditor &estado() const { return m_estado; }

    // The only way in: the window's Load, then a new entry (mode 1), an entry
    // taken up from a recovery file (mode 1 with `inRECUPERAR`) or a stored
    // entry read again (mode 2), then the caption "<patient> - <title>".
    void proFormUI_Inicializar(const core::ParametrosEditor &p);
    // Starts a new entry of `estructura` for the patient, filled from
    // `plantilla` when one is named.
    void proFormDatos_Nuevo(const QString &paciente, const QString &noHistoria,
                            const QString &estructura, const QString &titulo,
                            const QString &plantilla);
    // The header of an entry begun in this sign-in, new or taken up from a
    // recovery file: the session's date, author and signature, the patient,
    // and the summary's date, main document and author; the entry's identity,
    // `identidad` or a new one. The entry is in create mode from here on.
    void proFormDatos_Encabezado(const QString &paciente, const QString &noHistoria,
                                 const QString &estructura, const QString &titulo,
                                 const QString &identidad = QString());
    // The entry taken up is one of its own, not the recovery file's: a new
    // identity, so that nothing retires its copies with the file's entry.
    void proFormDatos_EntradaPropia();
    // A take-up given up after its header: the window holds no entry.
    void proFormDatos_SinEntrada();
    // The entry begun is open for work: its clock runs, storing and keeping
    // as pending follow the session's rights, and it starts with `cambios`
    // or without changes.
    void proFormDatos_Abrir(bool cambios);
    // Rebuilds an entry from the recovery file `archivo` (a name in the
    // recovery folder); false, after telling the user, when its patient is
    // not in the store or the file cannot be read: the window then holds nothing.
    // What the take-up says is told over `avisos` (the window that asked for
    // it), over this window when null.
    bool proGeneral_Recuperar_Recuperar(const QString &paciente, const QString &noHistoria,
                                        const QString &estructura, const QString &titulo,
                                        const QString &archivo, QWidget *avisos = nullptr);
    // The recovery copy of the entry: `inModo` 0 a temporary save (the entry
    // becomes pending), any other value an automatic one. True when written.
    bool proGeneral_Recuperar_Guardar(int inModo);
    // A temporary copy was written: the entry is pending now and unchanged;
    // its clock runs on, as the window stays open for more typing.
    void proGeneral_Recuperar_Temporal();
    // A copy was written: the store button's caption back, and no notice of
    // failing copies.
    void proGeneral_Recuperar_Hecho();
    // Deletes the entry's recovery files.
    void proGeneral_Recuperar_Eliminar();
    // Shows across the window that automatic copies are not being kept, and
    // why; an empty text takes the notice away.
    void avisarCopiasAutomaticas(const QString &texto);
    // The one-minute tick of `PanelResumenTiempo`: summary clock, elapsed
    // time, and the automatic save when the options ask for one now.
    void PanelResumenTiempo_Timer();
    // The close prompt: true lets the window close. Asked whenever it is about
    // to close; it offers to store the changes (or keep them as pending after
    // a backup sign-in), to discard them, or to stay.
    bool proFormDatos_Cerrar();
    // The session ends, its account gone: the changes are kept as pending, as
    // after a backup sign-in, and the window closes; nothing is stored. A copy
    // that cannot be written is left to the close prompt, which then offers
    // only the pending copy and comes back until the changes are kept or
    // dropped: the window does not outlive its session.
    void cerrarComoPendiente();
    // Lays out the page frame and what depends on it; the rest of the layout
    // runs with it on every size change.
    void proFormUI_Distribuir();
    // The page scroll bar from the height of the item shown.
    void proFormUI_ScrollAjustar();
    // Closes the open pop-up, whichever it is (`ZUVDOCvMenuVisible`); with
    // none open nothing changes.
    void proMenu_Cerrar();
    // Show and hide each pop-up under its toolbar button: the only writers of
    // `ZUVDOCvMenuVisible`.
    void proMenuImprimir_Mostrar();
    void proMenuImprimir_Ocultar();
    void proMenuOpciones_Mostrar();
    void proMenuOpciones_Ocultar();
    void proMenuAgregar_Mostrar();
    void proMenuAgregar_Ocultar();
    // The toolbar buttons with a pop-up: a click opens it, a second click closes it.
    void BotonAgregar_Click();
    void BotonImprimirOpciones_Click();
    void BotonOpciones_Click();
    // A choice of the Add pop-up (1 to 6): opens its sub-panel or does its job.
    void BotonAgregarMenuBTN_Click(int indice);
    // Lists once per window the templates of structure `codigo`.
    void proMenuAgregar_LoadDOCSplantillas(const QString &codigo);
    // Applies the selected template to the page and closes the pop-up;
    // with no template selected nothing happens.
    void BotonAgregarMenuDPlaBTN_Click();
    // Lists once per window the image templates, without opening them.
    void proMenuAgregar_LoadIMGplantillas();
    // Previews the image template of row `fila`.
    void BotonAgregarMenuImagLST_Vista(int fila);
    // Adds the selected image template, unselected, and closes the pop-up.
    void BotonAgregarMenuImagBTN_Click();
    // Asks for picture files and adds each, in the order given, selected.
    void proMenuAgregar_ImagenArchivo();
    // The saved-prescriptions sub-panels: the texts are read once per window
    // after a successful read; later openings start again from no tick, no
    // search, an empty arrangement, no numbering and option 1.
    void proMenuAgregar_AbrirPRESplantillas();
    void proMenuAgregar_LoadPRESplantillas();
    void BotonAgregarMenuPresBuscarTXT_Change();
    // The search box's border follows its focus; getting it selects the search.
    void BotonAgregarMenuPresBuscarTXT_Foco(bool entra);
    void BotonAgregarMenuPresBuscarBTN_Click();
    // Shows the row's text. A click in the tick column, or a double click
    // anywhere on a row, ticks or unticks it.
    void BotonAgregarMenuPresLST_SelectionChange(int fila, int columna);
    void BotonAgregarMenuPresLST_DblClick(int fila);
    void BotonAgregarMenuPre2LST_SelectionChange(int fila);
    void BotonAgregarMenuPre2CHK_Click();
    // Chooses option `n` when it is available.
    void BotonAgregarMenuPre2OPT_Click(int n);
    // 1 "Continuar", 2 "Agregar prescripción", 3 "Retroceder", 4 "Subir", 5 "Bajar".
    void BotonAgregarMenuPresBTN_Click(int n);
    // The image selection mark: hidden with no image selected, or drawn
    // round thumbnail `n` (selected), which is scrolled into view.
    void proFormUI_SeleccionOcultar();
    void proFormUI_SeleccionMarcar(int n);
    // Fills the shared drop-down list from the Tag of box `indice`; the
    // number of items.
    int proFormUI_ItemListCargar(int indice);
    // Opens the shared list under box 1 or over box 2.
    void ItemListBTN_Click(int indice);
    // A click or Enter in the shared list: its selected item goes to the box
    // it serves and the list closes.
    void ItemListadoLST_Tomar();
    // Pauses or resumes the entry's one-minute timer.
    void PanelResumenCONT_Click();
    // Opens the image editor on the selected image; an accepted edit replaces
    // the thumbnail's picture.
    void PanelImagenesLST_IMG_DblClick();
    // The maximise button: the work area, or a 19200 × 9000 window centred on
    // the screen.
    void FormBarraTituloBTN_Max_Click();
    // The options pop-up's first choice (also Ctrl+P): shows or hides the
    // patient panel.
    void BotonOpcionesMenuBTN_Click(int indice);
    // The toolbar: "Guardar" stores the entry, whose read-only view follows a
    // store; "Imprimir" prints the item on the page on the current printer;
    // "Quitar" asks, then takes the item on the page out of the entry.
    void BotonGuardar_Click();
    void BotonImprimir_Click();
    void BotonQuitar_Click();
    // The print pop-up's option groups (index from 1) and its "Imprimir".
    void BotonImprimirMenuOPTdonde_Click(int indice);
    void BotonImprimirMenuOPTcont_Click(int indice);
    void BotonImprimirMenuOPTcont_actual_Click(int indice);
    void BotonImprimirMenuCHKcont_todo_Click(int indice);
    void BotonImprimirMenuCHKopciones_Click(int indice);
    void BotonImprimirMenuBTN_Click();
    // What the print pop-up asks for now, and what the entry holds.
    OpcionesImpresion opcionesImpresion() const;
    ContenidoImpresion contenidoImpresion() const;
    // While a print action shows several sheets one after another, each
    // preview waits until the user closes it.
    void esperarEnVistas(bool esperar) { m_esperarEnVistas = esperar; }
    // The options pop-up's pending copy: only for whoever may store or keep
    // a copy; a copy not written leaves everything as it was, and says so.
    void proOpciones_GuardarPendiente();
    // Whether the signed-in account may keep an entry as pending: it may
    // store entries, or it signed in on a backup copy with that copy's right.
    static bool permisoGuardarPendiente();
    // The ICD-10 lookup; the diagnosis chosen goes in at the caret of the
    // text box the focus last left, when that box is on the page shown.
    void proOpciones_CIE10();

    // Adds a document: in create mode its page is built and the entry marked
    // changed; in show mode its stored view (entry `noDocumento`) is built.
    // A row joins the documents list and, with `seleccionar`, is shown.
    void proModulo_Documento_Agregar(const QString &estructura, const QString &titulo,
                                     bool seleccionar, int noDocumento);
    // The pages built from now on share one limit of `ms` for their list
    // queries; 0 gives each its own again.
    void compartirPlazoListas(int ms);
    // Builds the page of a structure's active fields; a failure is reported
    // with the error window and leaves the page short and hidden.
    PaginaCampos *proModulo_Documento_Load(const QString &estructura, const QString &titulo);
    // Removes the documents list's row `fila` (from 1) with its page.
    void proModulo_Documento_Quitar(int fila);
    // The read-only view of the stored document of structure `estructura` in
    // entry `noDocumento` of the patient shown; failures are reported with the
    // error window and leave the page as far as it was built.
    PaginaCampos *proGeneral_Documento_Mostrar(const QString &estructura, int noDocumento);
    // Loads stored entry `noDocumento`: header, summary, signature, then its
    // documents (one page each, all under `titulo`), prescriptions and
    // images. A missing header shows nothing; a failure stops the loading and
    // keeps what was added.
    void proFormDatos_Mostrar(const QString &paciente, const QString &noHistoria,
                              const QString &estructura, const QString &titulo, int noDocumento);
    // After a store: the entry's pages become its read-only view, built from
    // what the store wrote as opening the entry builds it.
    void proFormDatos_MostrarGuardado();
    // Fills the selected document's page (the first one when none is
    // selected) from template `nombre`; with `preguntar` unsaved changes are
    // confirmed first.
    void proModulo_Documento_AplicarPlantilla(const QString &nombre, bool preguntar);
    // The read-only view: nothing can be added, removed or stored any more,
    // and printing is offered to whoever holds the print right. Final.
    void proFormUI_SoloLectura() override;
    // Clears the entry's displays of a window just built.
    void proFormUI_Limpiar() override;
    void proFormUI_PanelPaciente_Load(const QString &paciente) override;
    // Printing the item on the page (preview, or print with or without the
    // printer dialog): the document laid out on the page under `titulo`,
    // prescription row `inFila` (from 1) on its author's sheet, and the
    // images on sheets: thumbnail `indice` alone or all of them, `porHoja`
    // (1, 2, 4 or 9) to a sheet. Virtual: a window that only writes its
    // prints down can stand in where nothing may reach a printer.
    virtual void proGeneral_Documento_Imprimir(bool inPantalla, bool inEscogerImpresora,
                                               const QString &titulo);
    virtual void proGeneral_Prescripcion_Imprimir(bool inPantalla, bool inEscogerImpresora,
                                                  int inFila);
    virtual void proGeneral_Imagen_Imprimir(bool inPantalla, bool inEscogerImpresora,
                                            bool inImagenUnica, int inImagenIndice,
                                            int inImagenesPorHoja);
    // The statement of the page build (values bound).
    static QString sqlCamposActivos();

    // Adds the picture of `ruta` to the images panel under `nombre`; with
    // `seleccionar` it is selected and shown on the page. Marks a new entry changed.
    // `enlace`: where the file lies (PanelImagenes::proModulo_Imagen_AgregarMiniatura).
    void proModulo_Imagen_Agregar(const QString &ruta, const QString &nombre, bool seleccionar,
                                  data::Lectura::Enlace enlace = data::Lectura::Enlace::Seguir);
    bool
    proModulo_Imagen_AgregarMiniatura(const QString &ruta, const QString &nombre,
                                      data::Lectura::Enlace enlace = data::Lectura::Enlace::Seguir);
    void proModulo_Imagen_Quitar(int n);
    // Shows `imagen` on the page area, shrunk to fit it and centred.
    void proModulo_Imagen_Mostrar(const QImage &imagen);
    static QString proModulo_Imagen_TamanoMiniatura(const QImage &imagen, int lado);
    // Writes image `n` as a JPEG at `final` by way of `temporal`; a failure is
    // reported with the error window and gives false.
    bool proModulo_Imagen_GuardarArchivo(const QString &temporal, const QString &final, int n);

    // Adds a prescription row (or, with `insertar`, replaces the text of row
    // `fila`), laying out the sheet the first time; marks a new entry changed.
    void proModulo_Prescripcion_Agregar(const QString &nombre, const QString &texto, bool insertar,
                                        int fila, bool seleccionar);
    // Lays out the prescription sheet from `usuario`'s design; a failure is
    // reported with the error window and leaves the sheet state as it was.
    void proModulo_Prescripcion_Load(const QString &usuario);

    // The check before storing: marks every field whose content breaks a rule
    // and tells the user of those, of repeated or empty prescriptions and of
    // repeated image names, all in one pass; true when nothing was found.
    bool proFormDatos_Verificar();
    // Stores the entry in one transaction after the check, the create right,
    // a writable session and the save confirmation (window code 12); on a
    // failure nothing stays written and the entry is kept as a pending
    // document. True when the entry was stored.
    bool proFormDatos_Guardar();
    // The same, saying how it ended (`Detenido`: the confirmation declined).
    core::ResultadoGuardar guardar();
    // What a store writes, as the window holds it now.
    EntradaClinica entradaActual() const;

    // The page of the documents list's row `fila` (from 1); nullptr when none.
    PaginaCampos *pagina(int fila) const;
    int documentos() const;
    // The documents list's selected row (from 1; 0 for none).
    int documentoSeleccionado() const;
    // The structure code of the documents list's row `fila` (from 1).
    QString estructuraDocumento(int fila) const;
    // The prescriptions list: name and text of each row, in order.
    QVector<QPair<QString, QString>> prescripciones() const;
    // The images panel, for reading its thumbnails.
    const PanelImagenes &imagenesEntrada() const;
    // The store button's caption now.
    QString captionGuardar() const;
    // The panel's one writer: the title, the photo (or no photo section) and
    // the rows, for the main window's form and the recovery reader alike.
    void proFormUI_PanelPaciente_Poner(const DatosPanelPaciente &datos);

    // AnfitrionCampos
    QString nombreVentana() const override { return objectName(); }
    QWidget *ventanaAnfitriona() override { return this; }
    QDate fechaSesion() const override;
    QString carpetaPlantillas() const override;
    QString usuarioNombre() const override;
    bool registraCambios() const override { return m_estado.ZUVDOCvFormDatosProceso == 1; }
    void campoCambiado(Arreglo arreglo, int indice) override;
    void registrarFoco(const documents::FocoControl &foco) override;
    void seleccionarCampo(int) override {}
    int campoSeleccionado() const override { return 0; }
    // Closes the open pop-up, when one is open.
    void cerrarMenuEmergente() override
    {
        if (!m_estado.ZUVDOCvMenuVisible.isEmpty())
            proMenu_Cerrar();
    }
    bool firma(FirmaDocumento *firma) const override;

    // AnfitrionEditor: the selection handlers of the three content lists.
    void seleccionDocumento(int fila) override;
    void seleccionPrescripcion(int fila) override;
    void seleccionImagen(int n) override;
    void ponerAvance(const QString &caption) override;
    void imagenDobleClic() override { PanelImagenesLST_IMG_DblClick(); }
    void ponerClasificacion(const QString &texto) override;
    void relojEntrada(bool enMarcha) override;
    void paginaDesplazada(int valor) override;

    // The page's scroll bar moved: the page (or the prescription sheet in
    // use) follows its value as a share of 100 of the scroll distance.
    void DocumentoPAGscroll_Change();

    // The layout's size in twips (the window's, kept as ints).
    QSize tamanoTwips() const;

Q_SIGNALS:
    // The Guardar button's caption as a store goes through its steps.
    void avanceGuardar(const QString &caption);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    // The wheel's routing to `FormScroll`, from the Load to the window's end.
    core::ZUVmMouseScroll *ZUVDOCvMouseScroll = nullptr;

    // The parts the entry's content builds, which the window places and shows.
    const documents::PartesEntrada *m_partes = nullptr;
    // The elapsed time of the entry.
    QLabel *PanelResumenCONT = nullptr;

    ui::BarraTitulo *FormBarraTitulo = nullptr;
    QLabel *FormBarraTituloTTL = nullptr;
    ui::BotonPlano *FormBarraTituloBTN_Min = nullptr;
    ui::BotonPlano *FormBarraTituloBTN_Max = nullptr;
    ui::BotonPlano *FormBarraTituloBTN_Cerrar = nullptr;
    QFrame *BotonesFRM = nullptr;
    QFrame *FormDatosTituloFRM = nullptr;
    QFrame *FormDatosTituloMCO = nullptr;
    // Names the item shown; editable for a new entry.
    QLineEdit *FormDatosTituloTXT = nullptr;
    ui::BotonPlano *BotonAgregar = nullptr;
    ui::BotonPlano *BotonQuitar = nullptr;
    ui::BotonPlano *BotonOpciones = nullptr;
    ui::BotonPlano *BotonImprimir = nullptr;
    ui::BotonPlano *BotonImprimirOpciones = nullptr;
    QFrame *BotonesSEP = nullptr;
    // The options pop-up and its three choices; element 0 is not used.
    QFrame *BotonOpcionesMenu = nullptr;
    ui::BotonPlano *BotonOpcionesMenuBTN[4] = {};
    QFrame *PanelPaciente = nullptr;
    QLabel *PanelPacienteTTL = nullptr;
    QFrame *PanelPacienteSecccion2 = nullptr;
    QFrame *PanelPacienteSecccion3 = nullptr;
    // The photo in section 2; the rows in section 3: rows 1 to 15 (element 0
    // not used) are labels, or read-only text boxes for the phones (9), the
    // e-mail (10) and the notes (14, 15); each has its title label. Row 6's
    // Tag holds the birth date alone, row 9's the phones joined by "¶".
    QLabel *PanelPacienteIMG = nullptr;
    QScrollArea *PanelPacienteINFO = nullptr;
    QLabel *PanelPaciente_TTL[16] = {};
    QLabel *PanelPaciente_LBL[16] = {};
    QPlainTextEdit *PanelPaciente_TXT[16] = {};
    // The scroll bar the mouse wheel acts on, kept outside the visible area;
    // a click on the page gives it the focus.
    QScrollBar *FormScroll = nullptr;
    ui::BotonPlano *BotonGuardar = nullptr;
    // The one-minute timer of the automatic recovery save.
    QTimer *PanelResumenTiempo = nullptr;
    // The notice of automatic copies that fail; made at the first failure.
    AvisoRecuperacion *AvisoCopias = nullptr;
    // The drop-down boxes with their border and button: 1 the classification
    // ("CLASIFICACIÓN DEL DOCUMENTO"), 2 the images per sheet of the print
    // pop-up. Element 0 is not used; ItemListTXT1 is element 1.
    QLineEdit *ItemListTXT[3] = {};
    QFrame *ItemListMCO[3] = {};
    ui::BotonPlano *ItemListBTN[3] = {};
    QLineEdit *ItemListTXT1 = nullptr;
    // The list the two boxes share.
    QFrame *ItemListadoFRM = nullptr;
    QListWidget *ItemListadoLST = nullptr;

    // The Add pop-up: its six choices and the sub-panels beside them.
    QFrame *BotonAgregarMenu = nullptr;
    ui::BotonPlano *BotonAgregarMenuBTN[7] = {};
    QFrame *BotonAgregarMenuDPlaFRM = nullptr;
    QFrame *BotonAgregarMenuPresFRM = nullptr;
    QFrame *BotonAgregarMenuPre2FRM = nullptr;
    QFrame *BotonAgregarMenuImagFRM = nullptr;
    ui::Rejilla *BotonAgregarMenuDPlaLST = nullptr;
    ui::BotonPlano *BotonAgregarMenuDPlaBTN = nullptr;
    ui::Rejilla *BotonAgregarMenuImagLST = nullptr;
    ui::BotonPlano *BotonAgregarMenuImagBTN = nullptr;
    documents::MiniaturaImagen *BotonAgregarMenuImagIMG = nullptr;
    QLineEdit *BotonAgregarMenuPresBuscarTXT = nullptr;
    QFrame *BotonAgregarMenuPresBuscarMCO = nullptr;
    ui::BotonPlano *BotonAgregarMenuPresBuscarBTN = nullptr;
    ui::Rejilla *BotonAgregarMenuPresLST = nullptr;
    QPlainTextEdit *BotonAgregarMenuPresTXT = nullptr;
    // Element 0 is not used.
    ui::BotonPlano *BotonAgregarMenuPresBTN[6] = {};
    ui::Rejilla *BotonAgregarMenuPre2LST = nullptr;
    // What the two sub-panels show: the texts with their ticks, and the arrangement.
    SeleccionPrescripciones seleccionPrescripciones;
    ArregloPrescripciones arregloPrescripciones;
    OpcionEditor *BotonAgregarMenuPre2CHK = nullptr;
    OpcionEditor *BotonAgregarMenuPre2OPT[4] = {};
    // The print pop-up and its options; element 0 of each array is not used.
    QFrame *BotonImprimirMenu = nullptr;
    OpcionEditor *BotonImprimirMenuOPTdonde[4] = {};
    OpcionEditor *BotonImprimirMenuOPTcont[3] = {};
    OpcionEditor *BotonImprimirMenuOPTcont_actual[3] = {};
    OpcionEditor *BotonImprimirMenuCHKcont_todo[4] = {};
    OpcionEditor *BotonImprimirMenuCHKopciones[3] = {};
    ui::BotonPlano *BotonImprimirMenuBTN = nullptr;

    void construirMarco();
    void construirPanelPaciente();
    void construirMenus();
    // The two template sub-panels: their lists, buttons and the image preview.
    void construirPlantillas();
    ui::Rejilla *listaPlantillas(QFrame *marco, const QString &nombre);
    ui::BotonPlano *botonPlantillas(QFrame *marco, const QString &nombre, const QString &caption);
    // A selection enables `boton`, leaving the list disables it, a double
    // click acts as it.
    void enlazarPlantillas(ui::Rejilla *lista, ui::BotonPlano *boton,
                           const std::function<void()> &accion);
    // The saved-prescriptions sub-panels' controls.
    void construirPrescripciones();
    // The grids and options as the two models hold them.
    void mostrarMarca(int fila);
    void mostrarArreglo(int seleccionada);
    void mostrarOpciones();
    void construirListas();
    // The toolbar's and the print pop-up's clicks.
    void conectarBarra();
    // The Load's first steps: cursors, pictures and the options' initial states.
    void prepararControles(bool crear);
    void ItemListTXT_Foco(int indice, bool entra);
    bool ItemListTXT_Tecla(int indice, QKeyEvent *tecla);
    void ItemListadoLST_Ocultar();
    // Gives the focus to `destino` before a pop-up button hides or disables
    // itself: Qt would hand it on to the classification box, whose focus
    // closes every pop-up.
    void cederFoco(QWidget *destino);
    // A click on a control that only closes the open pop-up.
    void cerrarAlPulsar(QWidget *control);
    void apilar();
    // The Add pop-up's prescription options as a window starts them.
    void opcionesPrescripcionIniciales();
    // The handlers of the controls the window watches; true when the event is used.
    bool eventoControl(QObject *objeto, QEvent *evento);
    void Form_Load();
    // The keys the window sees before its controls; true when used.
    bool teclaPrevia(QKeyEvent *evento);
    void FormDatosTituloTXT_Change();
    void FormDatosTituloTXT_Enter();
    void FormDatosTituloTXT_Foco(bool entra);
    // Where the layout puts things now.
    void distribuir(bool todo);
    // The item shown (a document's page or the sheet in use) and its size in
    // twips; null and empty for none.
    QWidget *itemMostrado() const;
    QSize tamanoItemMostrado() const;
    // The item shown where the bar across puts it.
    void moverItemH();
    void ponerTitulo(const QString &titulo);
    // The patient panel as the document print reads it.
    printing::PanelPacienteImpreso panelImpreso() const;
    // Runs a print action's steps; with none, says there is nothing to print.
    void imprimirPasos(const AccionImprimir &accion, const QVector<AccionImprimir::Paso> &pasos);

    documents::EstadoEditor m_estado;
    std::unique_ptr<documents::ContenidoEntrada> m_contenido;
    int m_izquierdaItem = 0;         // the item's left edge with the bar across at its start
    bool m_guardando = false;        // a store under way
    bool m_sinSesion = false;        // its session ended: kept only as a pending copy
    bool m_esperarEnVistas = false;  // previews wait in turn (esperarEnVistas)
    ui::ConexionAcotada m_focoOrden; // the arrangement's buttons following its chosen row
};

} // namespace editor
