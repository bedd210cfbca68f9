#pragma once

#include "core/PreguntaCambios.h"
#include "core/VentanaSecundaria.h"
#include "structures/Campo.h"
#include "structures/GuardarEstructura.h"
#include "structures/PaginaDiseno.h"
#include "structures/PanelCampos.h"
#include "structures/PanelPlantillas.h"

#include <QPointer>
#include <QVector>

class QFrame;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace ui
{
class BotonPlano;
class Rejilla;
} // namespace ui

namespace structures
{

class MenuAgregarCampo;
class ModeloCampos;
class PanelCampoCFG;
class PanelCampos;

// The page's top in twips for the scroll bar at `valor` (0 to 100) over a
// scroll distance of `desplazamiento` twips.
int DocumentoPAGscroll_Arriba(int valor, int desplazamiento);

// The structure administration window (window code 11): the list of
// structures, the header of the open one, its design page and the side
// panels.
class APLwDocumentosAdmin : public core::VentanaSecundaria,
                            public AnfitrionDiseno,
                            public AnfitrionPlantillas
{
    Q_OBJECT

public:
    explicit APLwDocumentosAdmin(QWidget *padre = nullptr);
    ~APLwDocumentosAdmin() override;
    // Makes it the launcher's window code 11; called once at start-up.
    static void registrar();

    // One-time preparation (the load event).
    void proFormUI_Configurar();
    void proFormUI_ListaDatosCargarBD();
    void proFormUI_ListaDatosFiltrar(const QString &inTextoFiltro);
    void proFormUI_Limpiar();
    void proFormUI_Habilitar(bool inBloquear);
    void proFormDatos_Nuevo();
    // Shows the stored structure; one the store no longer has brings the
    // window back to the state it opens in, and says so.
    void proFormDatos_Mostrar(const QString &inCampoBuscar, const QString &inTextoBuscar);
    void proPanelCampos_LoadLST(const QString &inDocumento);
    void proMenu_Cerrar() override;
    void proMenuPaneles_Mostrar();
    void proMenuPaneles_Ocultar();
    void proMenuOpciones_Mostrar();
    void proMenuOpciones_Ocultar();
    const QString &ZUVADMvMenuVisible() const { return m_menuVisible; }

    // Saving (the check before saving or printing, the save itself, the
    // duplicate check of the header, the closing prompt).
    bool proFormDatos_Verificar();
    bool proFormDatos_Guardar();
    bool proFormDatos_ValidarRepetidos(const QString &inCampo, const QString &inValor,
                                       const QString &inValorOriginal);
    bool proFormDatos_Cerrar();
    bool proFormDatos_Seguir() override;
    // Copies the defaults typed on the page into the grid. Neither a save nor
    // an export does: they write the rows of registrosAEscribir().
    void proPanelCampos_LeerPagina();
    void proPanelCampos_Eliminar(int indice, const QString &objeto, int fila) override;

    void proFormUI_Distribuir();
    void proFormDatos_Exportar();
    void proFormDatos_Importar();
    const QString &ZUVADMvExportarArchivo() const { return m_exportarArchivo; }
    void proPanelPlantillas_LoadLST(const QString &inDocumento)
    {
        m_panelPlantillas->proPanelPlantillas_LoadLST(inDocumento);
    }
    void proPanelPlantillas_Nueva() { m_panelPlantillas->proPanelPlantillas_Nueva(); }
    PanelPlantillas *panelPlantillas() const { return m_panelPlantillas; }
    // The structure as designed, previewed (code 31) or printed.
    void proDocumento_Imprimir(bool inPantalla, bool inEscogerImpresora,
                               const QString &inDocumentoTitulo);
    // The title and table name of the structure as loaded ("" for a new one):
    // a rename is checked for repeats against other structures only.
    const QString &tituloCargado() const { return m_cargado[0]; }
    const QString &documentoCargado() const { return m_cargado[1]; }

    // AnfitrionDiseno
    int ZUVLCvFormDatosProceso() const override { return m_proceso; }
    bool ZUVADMvFormDatosCambios() const override { return m_cambios; }
    void proFormDatos_MarcarCambios(bool cambios) override;
    void proFormUI_ScrollAjustar() override;
    void fijarPosicionScroll(int posicion) override;
    ModeloCampos &PanelCamposLST() override { return *m_campos; }
    int filaListaCampos() const override;
    void seleccionarFilaListaCampos(int fila) override;
    bool configuracionVisible() const override;
    void proPanelCampoCFG_Cargar() override;
    void proPanelCampoCFG_Mostrar(int fila) override;
    void proPanelCampoCFG_Limpiar() override;
    void proPanelCampoCFG_Deshabilitar() override;
    void ocultarMenuAgregarCampo() override;
    bool configuracionDisponible() const override;
    void pulsarConfiguracion() override;
    void escribirGeometriaPanel(const QString &accion, const QString &texto) override;
    void enfocarDocumentoFRM() override;
    // "Agregar campo": closes an open menu, then opens or closes the kind menu.
    void BotonAgregarCampo_Click();
    MenuAgregarCampo *BotonAgregarCampoMenu() const { return m_menuAgregarCampo; }
    int ZUVADMvPlantillaModo() const override { return m_panelPlantillas->ZUVADMvPlantillaModo(); }
    bool ZUVADMvPlantillaCambios() const override
    {
        return m_panelPlantillas->ZUVADMvPlantillaCambios();
    }
    void fijarPlantillaCambios(bool cambios) override
    {
        m_panelPlantillas->fijarPlantillaCambios(cambios);
    }

    // AnfitrionPlantillas
    QString documentoInterno() const override;
    QString documentoTitulo() const override;
    PaginaDiseno &paginaDiseno() override { return *m_pagina; }
    bool permitido(bool permiso) override;

    // The in-memory list of structures as last read.
    const QVector<EstructuraFila> &ZUVADMvListaDatos() const { return m_lista; }
    // The open structure's field rows were not all read: it must not be saved,
    // since saving rewrites every field row from the grid.
    bool estructuraIncompleta() const { return m_incompleta; }
    PaginaDiseno *DocumentoPAG() const { return m_pagina; }
    int ZUVADMvPaginaDesplazamiento() const { return m_desplazamiento; }

protected:
    bool teclaPrevia(QKeyEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

public:
    // Every way of closing passes the closing prompt first.
    void done(int resultado) override;

private:
    // The save, telling a record gone meanwhile (said already) from a failure.
    core::ResultadoGuardar guardar();
    // No structure open, as the window opens (Mostrar that found none).
    void quedarSinEstructura();
    // The list read again from the store, whole: its search emptied.
    void listarTodo();
    void construir();
    void conectarEncabezado();
    bool validarEncabezado(int indice);
    void alternarMenu(QFrame *menu, const QString &nombre);
    void elegirPanel(int indice);
    // Moves the focus out of a side panel about to hide.
    void soltarFoco(QWidget *panel);
    EncabezadoEstructura encabezadoActual() const;
    // The defaults a save writes: what the page shows, unless the page serves
    // a template whose values differ from what the page was built with; those
    // are the template's, and become defaults only when the user says so.
    // False when the page's values are not taken.
    bool tomarValoresPagina();
    // The field rows a save or an export writes: the grid's, with the
    // defaults the page shows when `valoresPropios`. The grid itself is not
    // changed, so each road's answer holds for that road alone. `rechazo`
    // names a value the page shows that no default could keep.
    QVector<CampoRegistro> registrosAEscribir(bool valoresPropios, RechazoGuardado *rechazo) const;
    // The export file: the one remembered, or one chosen now; false when
    // the dialog was cancelled.
    bool elegirArchivoExportacion();
    // Writes `filas` as the open structure's export file and says how it went.
    void exportarRegistros(const QVector<CampoRegistro> &filas);
    void construirLista();
    void construirEncabezado();
    void colocarEncabezado();
    void construirPagina();
    void construirBotones();
    void construirPaneles();
    void estadoEncabezado(bool activo);

    int m_proceso = 0;
    bool m_cambios = false;
    bool m_incompleta = false;
    QString m_menuVisible;
    QString m_exportarArchivo;
    int m_desplazamiento = 0;
    QVector<EstructuraFila> m_lista;
    CampoRegistro m_campoRegistro;
    ModeloCampos *m_campos = nullptr;
    // What the page showed once built from the grid: its fields' own defaults.
    QVector<ValorPagina> m_valoresConstruidos;

    QFrame *m_listaMarco = nullptr;
    QFrame *m_listaFrm = nullptr;
    ui::Rejilla *m_listaDatos = nullptr;
    QFrame *m_buscarFrm = nullptr;
    QLineEdit *m_buscar = nullptr;
    QFrame *m_buscarMarco = nullptr;
    ui::BotonPlano *m_buscarBorrar = nullptr;
    QLabel *m_itemTitulo[3] = {};
    QLineEdit *m_itemText[3] = {};
    QFrame *m_itemBorde[3] = {};
    // Which header entries must be filled in before a store.
    bool m_requerido[3] = {};
    QString m_cargado[2];
    // The structure the page holds was found gone from the store, as it was
    // read, by a save: its work stays, but no row of the list is it.
    bool m_ausente = false;
    QLabel *m_itemImagen = nullptr;
    ui::BotonPlano *m_botonPaneles = nullptr;
    ui::BotonPlano *m_botonOpciones = nullptr;
    QFrame *m_separador = nullptr;
    QFrame *m_documentoFrm = nullptr;
    PaginaDiseno *m_pagina = nullptr;
    QScrollBar *m_scroll = nullptr;
    // Across the page when the area is narrower than it, and where the page's
    // left edge stands with that bar at its start (twips).
    QScrollBar *m_scrollH = nullptr;
    int m_izquierda = 90;
    QFrame *m_botonesFrm = nullptr;
    ui::BotonPlano *m_botonAgregar = nullptr;
    ui::BotonPlano *m_botonImprimir = nullptr;
    ui::BotonPlano *m_botonAgregarCampo = nullptr;
    ui::BotonPlano *m_botonGuardar = nullptr;
    PanelCampos *m_panelCampos = nullptr;
    PanelPlantillas *m_panelPlantillas = nullptr;
    PanelCampoCFG *m_panelConfiguracion = nullptr;
    QFrame *m_menuPaneles = nullptr;
    ui::BotonPlano *m_menuPanelesBtn[3] = {};
    QFrame *m_menuOpciones = nullptr;
    ui::BotonPlano *m_menuOpcionesBtn[2] = {};
    QFrame *m_menuImprimir = nullptr;
    ui::BotonPlano *m_menuImprimirBtn[3] = {};
    MenuAgregarCampo *m_menuAgregarCampo = nullptr;
    // The key press last passed to the page's arrows and the control it was
    // seen at: as it climbs to the parents it is not passed again.
    const QEvent *m_teclaEvento = nullptr;
    QPointer<QObject> m_teclaReceptor;
};

} // namespace structures
