#pragma once

#include "structures/EtiquetasCampo.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace structures
{

class ModeloCampos;

// What the design page asks of the window that hosts it: the mode, the
// unsaved-changes flag, the scroll range, the fields grid with its visible
// selection, the configuration panel and the template flags.
class AnfitrionDiseno
{
public:
    virtual ~AnfitrionDiseno() = default;
    // 0 nothing open, 1 creating, 2 modifying.
    virtual int ZUVLCvFormDatosProceso() const = 0;
    virtual bool ZUVADMvFormDatosCambios() const = 0;
    virtual void proFormDatos_MarcarCambios(bool cambios) = 0;
    virtual void proFormUI_ScrollAjustar() = 0;
    // The page scroll bar's position (0 to 100).
    virtual void fijarPosicionScroll(int posicion) = 0;
    // Closes the window's open pop-up menu, if any.
    virtual void proMenu_Cerrar() = 0;
    virtual ModeloCampos &PanelCamposLST() = 0;
    // Selected row of the visible fields list, 0 when none; 0 clears it.
    virtual int filaListaCampos() const = 0;
    virtual void seleccionarFilaListaCampos(int fila) = 0;
    // The field-configuration panel.
    virtual bool configuracionVisible() const = 0;
    virtual void proPanelCampoCFG_Cargar() = 0;
    virtual void proPanelCampoCFG_Mostrar(int fila) = 0;
    virtual void proPanelCampoCFG_Limpiar() = 0;
    virtual void proPanelCampoCFG_Deshabilitar() = 0;
    // Templates: 0 none open, 1 new, 2 saved; the open template's changes.
    virtual int ZUVADMvPlantillaModo() const = 0;
    virtual bool ZUVADMvPlantillaCambios() const = 0;
    virtual void fijarPlantillaCambios(bool cambios) = 0;
    // Deletes one field from the page and the grid (the selection bar's delete).
    virtual void proPanelCampos_Eliminar(int indice, const QString &objeto, int fila) = 0;
    // Hides the "Agregar campo" menu.
    virtual void ocultarMenuAgregarCampo() = 0;
    // The panels menu's entry 3 ("Configuración del campo") and BotonPaneles
    // are both enabled; pressing the entry.
    virtual bool configuracionDisponible() const = 0;
    virtual void pulsarConfiguracion() = 0;
    // Writes centimetres as text into the configuration panel's geometry input
    // of "MoverL", "MoverT", "MoverW" or "MoverH"; its change moves the field.
    virtual void escribirGeometriaPanel(const QString &accion, const QString &texto) = 0;
    // The keyboard focus to the page's surround `DocumentoFRM`.
    virtual void enfocarDocumentoFRM() = 0;
};

// The selection state of the page.
struct SeleccionDiseno {
    bool ZUVADMvSeleccion = false;
    bool ZUVADMvSeleccionMover = false;
    QString ZUVADMvSeleccionObjeto;
    int ZUVADMvSeleccionIndice = 0;
    int ZUVADMvSeleccionFila = 0;
    bool ZUVADMvListaInactivo = false;
    int ZUVADMvListaInactivoFila = 0;
};

// What the page shows of the field at one control index.
struct ControlCampo {
    QString tituloTexto;
    QString tituloTag;       // "Campo¶KIND¶SR|NR"; "Fecha¶ETFCH¶SR" at index 0
    QString marcoTag;        // the display format, back-quotes turned into quotes
    QString valorTexto;      // the value as shown
    QString valorTag;        // the value held (numbers, dates, yes/no, calculated)
    QString valorLinea;      // the template line the value came from, while it shows
    QString pasoAbajoTag;    // "<step>¶<lower limit>"
    QString pasoArribaTag;   // "<step>¶<upper limit>"
    QString pasoAbajoAyuda;  // "Min: <limit>"
    QString pasoArribaAyuda; // "Max: <limit>"
    QString listaTag;        // a query list's ";" and first-column values
    QString busquedaTag;     // a search's found value
    QString igualTag;        // the "=" button of a calculated value: its formula
    QString igualAyuda;
    QImage imagen;
    qint64 tituloColor = 0; // the title's text colour, a VB number
    QRect titulo;           // twips, on the page
    QRect marco;            // twips; empty when the field has no frame
    QRect valor;            // twips: the value control; empty when the field has none
    Qt::Alignment alineacion = Qt::AlignLeft; // of the value control's text

    // Name, kind code and required mark, as the title's tag says them.
    TituloCampo leerTitulo() const { return TituloCampo::leer(tituloTag); }
};

// The field controls whose Tag (and tooltip) an applied configuration sets:
// the stepper's down and up buttons, the list box, the search box and the
// calculated value's "=" button.
enum class ControlConfigurado { PasoAbajo, PasoArriba, Lista, Busqueda, Igual };

// The design page `DocumentoPAG`: the fields grid laid out as field controls,
// the date stamp first. The window calls these operations; the page calls
// back through its AnfitrionDiseno.
class PaginaDiseno : public QWidget
{
    Q_OBJECT

public:
    explicit PaginaDiseno(QWidget *parent = nullptr) : QWidget(parent) {}

    // Rebuilds the page from the grid's active rows and sets the scroll
    // position (0 to 100).
    virtual void proModulo_Documento_LoadLST(int desplazamiento = 0) = 0;
    // Removes every field control (the date stamp stays).
    virtual void proModulo_Documento_Descargar() = 0;
    // Every field back to its empty value.
    virtual void proModulo_Documento_Limpiar() = 0;
    // Puts a value into the field at `indice` by its kind: the shown text and
    // the value held (numbers, dates, yes/no "SI"). Text kinds signal the
    // change as typing does; a yes/no does not. `linea`, the template line the
    // value came from, is what a template keeps of it while the box shows it.
    virtual void ponerValor(int indice, const QString &texto, const QVariant &tag,
                            const QString &linea = QString()) = 0;
    // Puts a template's values (its lines, the first naming the structure) on
    // the page by the record-entry page's rule: each field's kind decides what
    // it takes, and what it could not take is logged as that page logs it,
    // naming the template `nombre`. The fields whose value was too long for
    // any box, left out.
    virtual QStringList aplicarPlantilla(const QStringList &lineas, const QString &nombre) = 0;
    // The number fields whose box shows a text that is no number, in the words
    // of the record-entry page's "Guardar": no template line or default can
    // keep such a value as it shows. Empty when there is none.
    virtual QStringList valoresSinNumero() const = 0;
    // The date stamp at index 0.
    virtual void subDocumentoOBJ_LoadFecha() = 0;
    virtual void proDocumentoSEL_Seleccionar(int indice, bool desdeLista) = 0;
    virtual void proDocumentoSEL_Quitar(bool desdeLista) = 0;
    // Gives the keyboard focus to the selected field's input control, where
    // selecting it put the focus; false when no field with one is selected.
    virtual bool enfocarSeleccion() = 0;
    // "MoverL", "MoverT", "MoverW", "MoverH" with a value in centimetres.
    virtual void proDocumentoSEL_Mover(const QString &accion, float centimetros) = 0;
    // An arrow key (Qt::Key_Left .. Qt::Key_Down) with its modifiers: in
    // keyboard-move mode it moves (Ctrl: three steps) or, with Shift alone,
    // resizes the selected field; otherwise nothing.
    virtual void teclaFlecha(int tecla, Qt::KeyboardModifiers modificadores) = 0;
    // A click on the surround beside the page; false when the input typed
    // in was refused on being left, and the click does nothing more.
    virtual bool DocumentoFRM_Click() = 0;
    // The fields' pop-up list or calendar is open (Esc is its own then).
    virtual bool emergenteAbierta() const = 0;
    // An inactive row chosen in the fields list.
    virtual void marcarListaInactivo(int fila) = 0;
    // Unloads every control of the field at `indice` (title, frame, box and
    // its buttons, in that order); the date stamp at 0 stays.
    virtual void descargarCampo(int indice) = 0;
    // The title label's caption and tag ("Campo¶KIND¶SR|NR").
    virtual void fijarTitulo(int indice, const QString &texto, const QString &tag) = 0;
    virtual void fijarColorTitulo(int indice, qint64 colorVB) = 0;
    // The frame's tag: the display format.
    virtual void fijarFormato(int indice, const QString &formato) = 0;
    // The value box's shown text and held tag, without the page's change handling.
    virtual void fijarValor(int indice, const QString &texto, const QString &tag) = 0;
    // A size chosen for the field at `indice` bounds its value box at once: a
    // short text's length, a number's range and, unless `configuracion` gives
    // a stepped number limits of its own, its step buttons' range.
    virtual void fijarTamano(int indice, const QString &tamano, const QString &configuracion) = 0;
    // One control's Tag and tooltip; nothing when the field has no such control.
    virtual void fijarControlConfigurado(int indice, ControlConfigurado control, const QString &tag,
                                         const QString &ayuda) = 0;

    virtual const SeleccionDiseno &seleccion() const = 0;
    // Control indices on the page, the date stamp's 0 first.
    virtual QList<int> indices() const = 0;
    virtual bool tieneCampo(int indice) const = 0;
    virtual ControlCampo campo(int indice) const = 0;
    // The page's height in twips, as the last build, drop or the window left it.
    virtual int altoTwips() const = 0;
    virtual void fijarAltoTwips(int alto) = 0;

Q_SIGNALS:
    // A field's value changed on the page while changes count (a template is open).
    void valorCambiado(int indice);
};

// Builds the design page for a window; registered once by the designer.
class FabricaPaginaDiseno
{
public:
    virtual ~FabricaPaginaDiseno() = default;
    virtual PaginaDiseno *crearPagina(AnfitrionDiseno &anfitrion, QWidget *padre) = 0;
};

// Refused (false) when a factory is already registered.
bool registrar(FabricaPaginaDiseno *fabrica);
// False while no factory is registered: the program does not start then.
bool paginaDisenoRegistrada();
// The registered factory; asking before one was registered is a fault of the
// program's wiring and stops it with a message naming it.
FabricaPaginaDiseno &fabricaPaginaDiseno();

// Puts another factory (or none) in place of the registered one for its
// lifetime: how a test sees the program without its design page.
class SustitucionFabricaPagina
{
public:
    explicit SustitucionFabricaPagina(FabricaPaginaDiseno *sustituta);
    ~SustitucionFabricaPagina();
    SustitucionFabricaPagina(const SustitucionFabricaPagina &) = delete;
    SustitucionFabricaPagina &operator=(const SustitucionFabricaPagina &) = delete;

private:
    FabricaPaginaDiseno *m_original;
};

} // namespace structures
