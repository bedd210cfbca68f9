#pragma once

#include "core/EvaluadorCalculo.h"
#include "documents/AnfitrionCampos.h"
#include "documents/ArreglosCampos.h"
#include "documents/CampoActual.h"
#include "documents/CampoPagina.h"
#include "documents/ListasCampos.h"
#include "structures/Campo.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <map>
#include <optional>

class QCalendarWidget;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;

namespace structures
{
class DescriptorCampo;
}

namespace documents
{

class EventosCampos;

// The page `DocumentoPAG` of a document: its field controls kept in control
// arrays by (array name, index), each element named "<array>(<index>)". Element
// 0 of every array is a hidden template; index i names one field across all
// arrays, and element 0 of the title, frame and value arrays is the date
// stamp. The kind loaders read only the current field row, the index and the
// tab counter, so the editor's page build and the design page's builder call
// them alike; what differs by host is asked of the AnfitrionCampos.
//
// Which array and index an element belongs to is kept beside it, typed; its
// object name only documents it. A control's VB-style state lives in dynamic
// properties: "Tag" (values are
// held as values: a number as double, a date as QDate, "SI" or "" for
// yes/no), "Picture" and "PictureOver" (picture keys), "TabIndex", and
// "Twips" (its rectangle in twips as placed, QRectF).
//
// Each title's row is also seen as one field object (campo(), campos()): its
// name, kind and required mark read once from the title's tag, its elements,
// and the adapter that reads and writes its value; what goes over every
// field (storing, checking, clearing, templates, the read-only view,
// recovery) loops over those.
class PaginaCampos : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kAncho = structures::kAnchoPagina;
    static constexpr int kAltoInicial = 120;    // twips, while a build runs
    static constexpr int kAltoFirma = 1200;     // twips, the signature block
    static constexpr int kAltoCajaNumero = 375; // twips, the number box template

    explicit PaginaCampos(AnfitrionCampos &anfitrion, QWidget *parent = nullptr);

    AnfitrionCampos &anfitrion() const { return m_anfitrion; }

    // The state the loaders share, read-only outside the page: the current
    // field row, its index and the tab counter (set by construirFila()), the
    // last rectangle placed, whether a build ever finished, and the height
    // the last build gave the page (twips).
    const CampoActual &ZUVDOCvCampoActual() const { return m_campoActual; }
    int ZUVDOCvCampoIndice() const { return m_campoIndice; }
    int ZUVDOCvOrdenTab() const { return m_ordenTab; }
    RectTwips ZUVDOCvUltimoRect() const { return m_ultimoRect; }
    bool ZUVDOCvPaginaCargada() const { return m_paginaCargada; }
    int ZUVDOCvPaginaAlto() const { return m_paginaAlto; }

    // The element, or nullptr when it is not loaded.
    QWidget *control(Arreglo arreglo, int indice) const;
    template <class T> T *control(Arreglo arreglo, int indice) const
    {
        return qobject_cast<T *>(control(arreglo, indice));
    }
    // The same by the array's object name, as a test or a designer names it.
    QWidget *control(const QString &nombre, int indice) const;
    template <class T> T *control(const QString &nombre, int indice) const
    {
        return qobject_cast<T *>(control(nombre, indice));
    }
    // Loaded indexes of an array, ascending (0 the template).
    QList<int> indices(Arreglo arreglo) const;
    QList<int> indices(const QString &nombre) const;
    // The object names of the page's arrays.
    QStringList arreglos() const;

    static QVariant tag(const QWidget *control);
    static void fijarTag(QWidget *control, const QVariant &valor);
    // The rectangle a control was last placed at, in twips.
    static RectTwips rectTwips(const QWidget *control);

    // A page build: iniciarPagina(), then construirFila() for each row (false
    // with ultimoError() when the row could not be built: the build stops
    // there), then terminarPagina(). The page's list queries share one limit
    // of kMsConsultaUsuario, or `plazoListas` when given: several pages built
    // at once (a recovery copy taken up) share theirs.
    void iniciarPagina();
    void iniciarPagina(const QDeadlineTimer &plazoListas, int msPlazoListas);
    bool construirFila(int indice, const CampoActual &campo);
    void terminarPagina();
    // The design page goes on from its build: the index and tab counter the
    // next added row steps on from (0 and 0 once it unloads).
    void prepararFila(int indice, int ordenTab);
    // A row added to a built page (a drop): its input takes the tab position
    // the counter holds, which stays; the page counts as built.
    bool agregarFila(int indice, const CampoActual &campo);
    // The design page's height as it grows or shrinks with its fields: the
    // page and its outline take it.
    void fijarAltoPagina(int twips);
    QString ultimoError() const { return m_error; }
    // The read-only view of a stored document is built the same way, without
    // the editable date stamp: iniciarLectura() (the tab counter from 0), the
    // elements of each row through cargarElemento() and ubicar(), its tab
    // position from siguienteTab(), anotarCaja() with its value box, then
    // terminarPagina().
    void iniciarLectura();
    // A row of the read-only view: the tab counter steps on; the position is returned.
    int siguienteTab() { return ++m_ordenTab; }
    // The value box of a read-only row: the last rectangle, its lowest edge counted.
    void anotarCaja(const RectTwips &caja);
    // Element `indice` of `arreglo`, created hidden with its template's look;
    // element 0 is the template itself. nullptr when it is loaded already.
    QWidget *cargarElemento(Arreglo arreglo, int indice);
    // Removes a loaded element (never a template).
    void quitarElemento(Arreglo arreglo, int indice);
    static void ubicar(QWidget *control, const RectTwips &rect);
    // A one-line value box shows its line whole however low its field was
    // designed: placed lower than its font's line, it grows about the middle
    // of `espacio` (the room its field gives it, in twips) to that line, and
    // where the room is lower still its font shrinks to it. Called after each
    // ubicar() of the box; "Twips" keeps the designed rectangle.
    static void mostrarLineaEntera(QWidget *caja, const RectTwips &espacio);
    // The inside of a field's frame, below and above its border.
    static RectTwips interiorMarco(const RectTwips &marco);
    // Height of the page in twips.
    int altoTwips() const { return m_alto; }
    // The lowest bottom edge of the fields placed since the build began, twips.
    double abajoCampos() const { return m_abajo; }

    // The loaders of the current row.
    void subDocumentoOBJ_LoadFecha();
    bool subDocumentoOBJ_LoadTTL();
    bool subDocumentoOBJ_LoadMCO();
    bool subDocumentoOBJ_LoadSEP();
    bool subDocumentoOBJ_LoadTXT();
    bool subDocumentoOBJ_LoadMEM();
    bool subDocumentoOBJ_LoadNUM(bool escalonado);
    bool subDocumentoOBJ_LoadOSN();
    bool subDocumentoOBJ_LoadFCH();
    bool subDocumentoOBJ_LoadIMG();
    bool subDocumentoOBJ_LoadLST(bool inDesdeBD);
    bool subDocumentoOBJ_LoadBBD();
    bool subDocumentoOBJ_LoadCAL();

    // The list text of a search: "" when nothing was found or the query
    // failed, kErrorLista when the configuration gives no query or selector.
    QString subDocumentoOBJ_LoadBBD_Buscar(const QString &inConfiguracion,
                                           const QString &inValorBuscado);
    // Fill the shared pop-up list; the number of items.
    int subDocumentoOBJ_LlenarListaLST(int inIndice);
    int subDocumentoOBJ_LlenarListaBBD(const QString &inListaTexto);

    // Recalculates field inIndice after the calculated fields it reads, each
    // in dependency order; a cycle of references shows "ERR" in each of its
    // fields.
    void subDocumentoOBJ_Calcular(int inIndice);
    // Every calculated field, in dependency order (page order otherwise).
    void proCalcularTodos();

    // Where designer SQL runs (the read-only runner unless replaced).
    void fijarConsultor(ConsultorLista consultor) { m_consultor = std::move(consultor); }

    // The shared pop-ups: the list of the list and search fields, the
    // calendar of the date fields. Each opens under the frame of field
    // `indice`, its owner from then on.
    int ZUVDOCvListaIndice() const { return m_listaIndice; }
    // The list, filled, opens with `filas` rows (a search's always at its
    // full height); its frame's Tag names the owning array.
    void abrirLista(int indice, int filas, Arreglo dueno);
    void abrirCalendario(int indice);
    void cerrarLista();
    void cerrarCalendario();
    bool emergenteAbierta() const;
    // The text of the list's highlighted row; nothing when none is.
    std::optional<QString> eleccionLista() const;
    QDate fechaCalendario() const;
    // `w` is the calendar or one of its inner controls.
    bool enCalendario(const QWidget *w) const;
    // The frame of the list (ListaLST) or the calendar (FechaFCH), focused or not.
    void colorEmergente(Arreglo emergente, bool foco);
    // A number box whose text the regional conversion cannot read holds no
    // number: its Tag is null until the text reads again.
    static bool numeroLegible(const QWidget *caja);
    // The finite number a number or calculated box keeps; false for none.
    static bool valorNumero(const QWidget *caja, double *valor);
    // The text of a field's line or multi-line box; "" when there is none.
    QString textoCampo(Arreglo arreglo, int indice) const;
    // The kind of the field of title `indice`; nullptr for a code of no kind.
    const structures::DescriptorCampo *descriptorCampo(int indice) const;
    // The field of title `indice` (the date stamp at 0); nullptr without a title.
    // Valid until the page loads or removes an element.
    const CampoPagina *campo(int indice) const;
    // The fields after the date stamp, in index order.
    QVector<const CampoPagina *> campos() const;
    // A value the page gives field `indice` (its default, a result), held and
    // shown by the field kind's rule.
    void elegirValor(int indice, const QVariant &valor);

    // Every field back to its empty value.
    void proModulo_Documento_Limpiar();
    // Every loaded element goes; the templates stay, hidden.
    void proModulo_Documento_Descargar();

    // The array and index of an element of this page; nothing for another widget.
    struct Elemento {
        Arreglo arreglo;
        int indice;
    };
    std::optional<Elemento> elemento(const QObject *objeto) const;

private:
    // Deletes a loaded element and forgets it.
    void soltar(QWidget *elemento);
    QWidget *crear(Arreglo arreglo);
    QWidget *cargar(Arreglo arreglo);
    // Title and frame of the current row, then element `arreglo` of its input.
    template <class T> T *tituloMarcoY(Arreglo arreglo);
    void colocarUltimo(QWidget *control, const RectTwips &rect);
    // Height of the current field's value box that keeps `plantilla` (its
    // template's, twips) but never runs below the field's frame.
    double altoCajaEnMarco(int plantilla) const;
    void asignarTab(QWidget *control);
    void fijarAlto(int twips);
    void anotarAbajo(double abajo);
    // What a build and a read-only view begin with.
    void iniciar();
    static void fondoEmergente(QFrame *marco, bool foco);
    void crearFirma();
    bool falla(const QString &mensaje);
    // Title, frame, the field's flat button and its box, placed alike by
    // lists, searches and calculated fields.
    QLineEdit *cajaConBoton(Arreglo caja, Arreglo boton, const QString &imagen);
    QString leerLista(const QString &configuracion, const QString &valor, const QString &rutina,
                      int milisegundos);
    void registrarFallo(const data::ErrorBd &error, const QString &rutina, const QString &detalle);
    int llenarLista(const QString &texto);
    void crearEmergentes();
    void enrutar(QWidget *control, Arreglo arreglo);
    // Index of the first title whose field name is `nombre`, -1 for none.
    int indiceCampo(const QString &nombre) const;
    core::EvaluadorCalculo::Valor valorReferencia(int indice) const;
    // `desdeBoton`: one "=" pressed, which reports a cycle in a message box;
    // otherwise a cycle is logged.
    void calcularEnOrden(const QList<int> &objetivos, bool desdeBoton);
    void calcularUno(int indice);
    void marcarErrorCalculo(int indice);

    // The loaders' shared state, as documented: `ZUVDOCvCampoActual`,
    // `ZUVDOCvCampoIndice`, `ZUVDOCvOrdenTab`, `ZUVDOCvUltimoRect`,
    // `ZUVDOCvPaginaCargada`, `ZUVDOCvPaginaAlto`; `ZUVDOCvListaIndice` the
    // pop-ups' owner.
    CampoActual m_campoActual;
    int m_campoIndice = 0;
    int m_ordenTab = 0;
    RectTwips m_ultimoRect;
    bool m_paginaCargada = false;
    int m_paginaAlto = 0;
    int m_listaIndice = 0;

    // Page containers.
    QFrame *DocumentoPAGmco = nullptr;
    QFrame *DocumentoPAGFirmaFRM = nullptr; // nullptr on a host without signature
    QLabel *DocumentoPAGFirmaTTL = nullptr;
    QLabel *DocumentoPAGFirmaIMG = nullptr;
    QLabel *DocumentoPAGFirmaL1 = nullptr;
    QLabel *DocumentoPAGFirmaL2 = nullptr;
    QFrame *DocumentoPAGFirmaSEP = nullptr;
    // The one pop-up list the list and search fields share.
    QFrame *DocumentoLST_ListaFRM = nullptr;
    QListWidget *DocumentoLST_ListaLST = nullptr;
    // The one calendar pop-up the date fields share.
    QFrame *DocumentoLST_FechaFRM = nullptr;
    QCalendarWidget *DocumentoLST_FechaFCH = nullptr;

    AnfitrionCampos &m_anfitrion;
    EventosCampos *m_eventos; // a child: filters the elements, dispatches their events
    QMap<Arreglo, QMap<int, QPointer<QWidget>>> m_arreglos;
    // Filled as elements are made, emptied as the page deletes them; only
    // looked up for objects this page filters, so it never dereferences one.
    QHash<const QObject *, Elemento> m_elementos;
    // The field objects as last read, with the title tag each was read from:
    // read again when an element of the row came or went or the title's tag
    // changed, in place (a node map: a field's address stays while its title does).
    struct CampoLeido {
        CampoPagina campo;
        QString tag;
        bool vigente = false;
    };
    mutable std::map<int, CampoLeido> m_campos;
    QPointer<QWidget> m_ultimoTab;
    double m_abajo = 0; // lowest bottom placed by this build, twips
    int m_alto = 0;
    QString m_error;
    ConsultorLista m_consultor = consultorSoloLectura();
    // The one limit a page build's list queries share, from iniciarPagina()
    // to terminarPagina(): slow queries must not add up on the window's thread.
    QDeadlineTimer m_plazoListas;
    int m_msPlazoListas = 0; // what that limit was at its start
    bool m_construyendo = false;
};

} // namespace documents
