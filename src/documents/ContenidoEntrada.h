#pragma once

#include "core/PreguntaCambios.h"
#include "data/LecturaArchivo.h"
#include "documents/GuardarEntrada.h"

#include <QDeadlineTimer>
#include <QString>
#include <QTime>
#include <QVector>

class QFrame;
class QImage;
class QLabel;
class QScrollBar;
class QWidget;

namespace data
{
struct ErrorBd;
}

namespace ui
{
class Rejilla;
}

namespace documents
{

namespace entrada
{
struct Encabezado;
}

class AnfitrionCampos;
class AnfitrionEditor;
class HojaPrescripcion;
class PaginaCampos;
class PanelImagenes;
class PanelPrescripciones;
struct EstadoEditor;

// The record-entry window's content parts, which ContenidoEntrada builds
// under the window: the page frame (pages, prescription sheets, picture and
// page scroll bar) and the content column (summary, documents list,
// prescriptions, images). The window places them and reads them for its
// layout and its selection handlers; each has its fixed object name.
struct PartesEntrada {
    QFrame *DocumentoFRM = nullptr;
    QLabel *DocumentoFRM_IMGfdo = nullptr;
    QLabel *ImagenPAG = nullptr;
    QScrollBar *DocumentoPAGscroll = nullptr;
    // Across an item wider than the frame leaves it; its range in twips.
    QScrollBar *DocumentoPAGscrollH = nullptr;
    HojaPrescripcion *Formulario[2] = {};
    QFrame *PanelContenido = nullptr;
    QFrame *PanelResumen = nullptr;
    // Summary labels 1 (date and time), 2 (title; structure code as Tag) and
    // 3 (author); element 0 is not used.
    QLabel *PanelResumen_LBL[4] = {};
    QFrame *PanelDocumentos = nullptr;
    ui::Rejilla *PanelDocumentosLST = nullptr;
    QLabel *PanelDocumentosCANT = nullptr;
    PanelPrescripciones *panelPrescripciones = nullptr;
    PanelImagenes *panelImagenes = nullptr;
};

// The slots of the content column, in twips: its width and the heights of
// the summary, the documents list and the prescriptions; the images take
// the rest.
struct MedidasColumna {
    int ancho = 0;
    int altoResumen = 0;
    int altoDocumentos = 0;
    int altoPrescripciones = 0;
};

// A label of the record-entry window: a section title (small, grey, semibold)
// or a value, at its place in twips.
QLabel *rotuloEntrada(QWidget *padre, const QString &nombre, const QString &texto, int izquierda,
                      int arriba, int ancho, int alto, bool titulo);

// The content of one entry in the record-entry window: its document pages,
// prescriptions and images, how a stored entry is shown again, the check and
// the store. It builds the page frame and the content column it drives
// under the window; the fields reach the window through AnfitrionCampos,
// the rest of what only the window answers through AnfitrionEditor.
class ContenidoEntrada
{
public:
    static constexpr int kPaginaArriba = 360; // twips from the top of the page frame
    // "Guardar" on an entry whose page lacks fields its structure has.
    static constexpr const char *kCamposNoCargados =
        "¡Upps lo siento!, este documento no se puede guardar: no se pudieron cargar todos sus "
        "campos. Guárdelo como pendiente para no perder lo escrito, ciérrelo y vuelva a abrirlo.";

    // Builds the parts under the host window (`campos.ventanaAnfitriona()`);
    // the panels show the state's lists.
    ContenidoEntrada(AnfitrionCampos &campos, AnfitrionEditor &editor, EstadoEditor &estado,
                     const MedidasColumna &medidas);
    ~ContenidoEntrada();
    ContenidoEntrada(const ContenidoEntrada &) = delete;
    ContenidoEntrada &operator=(const ContenidoEntrada &) = delete;

    // The statement of the page build (values bound).
    static QString sqlCamposActivos();

    void proModulo_Documento_Agregar(const QString &estructura, const QString &titulo,
                                     bool seleccionar, int noDocumento);
    PaginaCampos *proModulo_Documento_Load(const QString &estructura, const QString &titulo);
    // From now on the pages built share one limit of `ms` for their list
    // queries (0: each page has its own again).
    void compartirPlazoListas(int ms);
    void proModulo_Documento_Quitar(int fila);
    PaginaCampos *proGeneral_Documento_Mostrar(const QString &estructura, int noDocumento);
    void proFormDatos_Mostrar(const QString &paciente, const QString &noHistoria,
                              const QString &estructura, const QString &titulo, int noDocumento);
    void proFormDatos_MostrarGuardado();
    void proModulo_Documento_AplicarPlantilla(const QString &nombre, bool preguntar);

    // `enlace`: where the file lies (PanelImagenes::proModulo_Imagen_AgregarMiniatura).
    void proModulo_Imagen_Agregar(const QString &ruta, const QString &nombre, bool seleccionar,
                                  data::Lectura::Enlace enlace = data::Lectura::Enlace::Seguir);
    void proModulo_Imagen_Mostrar(const QImage &imagen);
    bool proModulo_Imagen_GuardarArchivo(const QString &temporal, const QString &final, int n);

    void proModulo_Prescripcion_Agregar(const QString &nombre, const QString &texto, bool insertar,
                                        int fila, bool seleccionar);
    void proModulo_Prescripcion_Load(const QString &usuario);

    bool proFormDatos_Verificar();
    bool proFormDatos_Guardar();
    // The same, saying how it ended: `Detenido` when the clinician declined
    // the save confirmation.
    core::ResultadoGuardar guardar();
    // What a store writes: the state's documents, prescriptions, pictures and
    // classification, with each page's stored columns.
    EntradaClinica entradaActual() const;
    // Renames the documents list's row `fila` (from 1).
    void renombrarDocumento(int fila, const QString &titulo);
    // The prescriptions list: name and text of each row, in order.
    QVector<QPair<QString, QString>> prescripciones() const;

    // The page scroll bar moved: the item shown follows it.
    void DocumentoPAGscroll_Change();

    PaginaCampos *pagina(int fila) const;
    int documentos() const { return m_paginas.size(); }

    const PartesEntrada &partes() const { return m_c; }
    // The summary of an entry begun: the date line, the main document (held
    // in the state, shown with its structure code as the title's Tag) and
    // the author.
    void ponerResumen(const QString &fecha, const QString &titulo, const QString &estructura,
                      const QString &autor);
    void ponerFechaResumen(const QString &fecha);
    // No summary and no main document.
    void limpiarResumen();
    // Puts `texto` on prescription sheet `indice` (1 or 2) without taking it
    // for the user's typing.
    void ponerTextoHoja(int indice, const QString &texto);

    // The selection of each list: the documents list's and the prescriptions
    // list's selected rows, the image selected (0 for none).
    int documentoSeleccionado() const;
    int prescripcionSeleccionada() const;
    int imagenSeleccionada() const;
    // Selects a row without its selection handler.
    void marcarDocumento(int fila);
    void marcarPrescripcion(int fila);
    // The image selection: the mark round thumbnail `n`, the other lists'
    // selections cleared (false, nothing changed, for no such thumbnail); or none.
    bool marcarImagen(int n);
    void ocultarSeleccionImagen();
    void limpiarSeleccionDocumentos();
    void limpiarSeleccionPrescripciones();

    // The prescription and image procedures of the lists (the state and what
    // shows it together), n from 1.
    void renombrarPrescripcion(int fila, const QString &nombre);
    // Removes prescription `fila`; the number left.
    int quitarPrescripcion(int fila);
    bool
    proModulo_Imagen_AgregarMiniatura(const QString &ruta, const QString &nombre,
                                      data::Lectura::Enlace enlace = data::Lectura::Enlace::Seguir);
    void proModulo_Imagen_Quitar(int n);
    bool renombrarImagen(int n, const QString &nombre);
    bool reemplazarImagen(int n, const QImage &imagen);
    // The images' count in the panel's title, rewritten and as shown.
    void mostrarCantidadImagenes();
    int cantidadImagenesMostrada() const;
    // A window just built shows no content: counts at 0, no prescription.
    void vaciarListas();
    // The images panel's height and that of its thumbnails' area, in twips.
    void ajustarImagenes(int altoPanel, int altoLista);
    // The hand pointer over the lists a click acts on.
    void manoEnListas();

private:
    QWidget *ventana() const;
    void fallaGuardar(const ResultadoGuardado &r);
    void construirPagina(QWidget *ventana);
    void construirColumna(QWidget *ventana, const MedidasColumna &m);
    // The text typed on sheet `indice` goes to the selected prescription.
    void textoHojaCambiado(int indice);
    // The stored header's date, time, author and signature into the state.
    void tomarEncabezado(const entrada::Encabezado &e);
    // The entry just stored shown from the store, as opening it shows it;
    // false (reported) when it cannot be read back.
    bool mostrarComoGuardada();

    AnfitrionCampos &m_campos;
    AnfitrionEditor &m_editor;
    EstadoEditor &m_estado;
    PartesEntrada m_c;
    bool m_cargandoHoja = false;       // ponerTextoHoja is writing a sheet's text
    QVector<PaginaCampos *> m_paginas; // by documents-list row
    QTime m_horaDocumento;             // `Hora` of the stored entry shown
    int m_noDocumentoGuardado = 0;     // the number the last store gave the entry
    QDeadlineTimer m_plazoListas;      // shared by the pages while m_msPlazoListas > 0
    int m_msPlazoListas = 0;
};

} // namespace documents
