#pragma once

#include "documents/AnfitrionCampos.h"
#include "documents/ArreglosCampos.h"
#include "documents/CalculosPagina.h"
#include "documents/CampoActual.h"
#include "documents/CampoPagina.h"
#include "documents/ControlesPagina.h"
#include "documents/EmergentesPagina.h"
#include "documents/LectorListas.h"
#include "structures/Campo.h"
#include "structures/LimitesNumero.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;

namespace structures
{
class DescriptorCampo;
}

namespace documents
{

class EventosCampos;

// The state the loaders share, read-only outside the page: the current field
// row, its index and the tab counter (set by construirFila()), the last
// rectangle placed, whether a build ever finished, and the height the last
// build gave the page (twips).
struct EstadoCarga {
    CampoActual ZUVDOCvCampoActual;
    int ZUVDOCvCampoIndice = 0;
    int ZUVDOCvOrdenTab = 0;
    RectTwips ZUVDOCvUltimoRect;
    bool ZUVDOCvPaginaCargada = false;
    int ZUVDOCvPaginaAlto = 0;
};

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
//
// Its concerns have their own files: the row loaders (CargadoresCampos.cpp),
// the control arrays (ElementosPagina.cpp), the field objects
// (CamposPagina.cpp), the control helpers (ControlesPagina.h), and, reached
// through one accessor each, the list queries (listas()), the pop-ups
// (emergentes()) and the calculated fields (calculos()).
class PaginaCampos : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kAncho = structures::kAnchoPagina;
    static constexpr int kAltoInicial = 120;    // twips, while a build runs
    static constexpr int kAltoFirma = 1200;     // twips, the signature block
    static constexpr int kAltoCajaNumero = 375; // twips, the number box template

    explicit PaginaCampos(AnfitrionCampos &anfitrion, QWidget *parent = nullptr);
    ~PaginaCampos() override;

    AnfitrionCampos &anfitrion() const { return m_anfitrion; }

    // The state the loaders share (a copy).
    EstadoCarga estadoCarga() const
    {
        return {m_campoActual, m_campoIndice,   m_ordenTab,
                m_ultimoRect,  m_paginaCargada, m_paginaAlto};
    }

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
    // Height of the page in twips.
    int altoTwips() const { return m_alto; }
    // The lowest bottom edge of the fields placed since the build began, twips.
    double abajoCampos() const { return m_abajo; }

    // The list and search fields' queries.
    LectorListas &listas() const { return *m_listas; }
    // The pop-ups the list, search and date fields share.
    EmergentesPagina &emergentes() const { return *m_emergentes; }
    // The calculated fields.
    CalculosPagina &calculos() const { return *m_calculos; }

    // The kind of the field of title `indice`; nullptr for a code of no kind.
    const structures::DescriptorCampo *descriptorCampo(int indice) const;
    // The field of title `indice` (the date stamp at 0) as it stands now;
    // nothing without a title.
    std::optional<CampoPagina> campo(int indice) const;
    // The fields after the date stamp, in index order.
    QVector<CampoPagina> campos() const;
    // Index of the first title whose field name is `nombre`, -1 for none.
    int indiceCampo(const QString &nombre) const;
    // A value the page gives field `indice` (its default, a result), held and
    // shown by the field kind's rule.
    void elegirValor(int indice, const QVariant &valor);
    // The size word `tamano` on field `indice`'s value box, as its loader
    // gives it and as a size chosen on the design page changes it: a short
    // text's length, a number's range and typing length and, unless
    // `configuracion` gives a stepped number limits of its own, its step
    // buttons' range. The limits the buttons got.
    structures::LimitesNumero fijarTamano(int indice, const QString &tamano,
                                          const QString &configuracion);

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
    class CargadorPagina;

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
    // The field of title `indice` as last read: valid until the page loads or
    // removes an element of its row, or its title's tag changes.
    const CampoPagina *campoLeido(int indice) const;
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
    void crearFirma();
    bool falla(const QString &mensaje);
    // Title, frame, the field's flat button and its box, placed alike by
    // lists, searches and calculated fields.
    QLineEdit *cajaConBoton(Arreglo caja, Arreglo boton, const QString &imagen);
    void enrutar(QWidget *control, Arreglo arreglo);

    // The loaders' shared state: `ZUVDOCvCampoActual`,
    // `ZUVDOCvCampoIndice`, `ZUVDOCvOrdenTab`, `ZUVDOCvUltimoRect`,
    // `ZUVDOCvPaginaCargada`, `ZUVDOCvPaginaAlto`.
    CampoActual m_campoActual;
    int m_campoIndice = 0;
    int m_ordenTab = 0;
    RectTwips m_ultimoRect;
    bool m_paginaCargada = false;
    int m_paginaAlto = 0;

    // Page containers.
    QFrame *DocumentoPAGmco = nullptr;
    QFrame *DocumentoPAGFirmaFRM = nullptr; // nullptr on a host without signature
    QLabel *DocumentoPAGFirmaTTL = nullptr;
    QLabel *DocumentoPAGFirmaIMG = nullptr;
    QLabel *DocumentoPAGFirmaL1 = nullptr;
    QLabel *DocumentoPAGFirmaL2 = nullptr;
    QFrame *DocumentoPAGFirmaSEP = nullptr;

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
    std::unique_ptr<LectorListas> m_listas;
    EmergentesPagina *m_emergentes = nullptr; // a child
    std::unique_ptr<CalculosPagina> m_calculos;
    bool m_construyendo = false;
};

} // namespace documents
