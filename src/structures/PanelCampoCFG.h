#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QTreeWidget;

namespace ui
{
class BotonPlano;
} // namespace ui

namespace structures
{

class AnfitrionDiseno;
struct CampoConfigurado;
class PaginaDiseno;

// The pick lists' items, joined by "¶" as their Tags hold them.
inline const QString kTamanosTexto = QStringLiteral("5¶10¶20¶30¶50¶100¶200¶250¶");
inline const QString kTamanosNumero = QStringLiteral(
    "Byte (0 a 255)¶Entero (-32.768 a 32.767 )¶Largo (-2.147.483.648 a 2.147.483.647)¶");
inline const QString kFormatosNumero =
    QStringLiteral("0¶0,00¶#,##¶#.##0¶#.##0,00¶$ #.##0¶0%¶0,00%");
inline const QString kFormatosFecha =
    QStringLiteral("dd/MM/yyyy¶dd-MMM-yy¶dd-MMM¶MMMM/yyyy¶MMM -yy¶hh:mm AM/PM¶hh: mm:ss "
                   "AM/PM¶hh:mm¶hh:mm:ss¶dd/MM/yyyy hh:mm¶mm:ss¶mm:ss,0");

// A typed field name after a key's release: "cpo" alone empties it, any
// other text gets every "cpo" taken out and one put in front.
QString nombreCampoEscrito(const QString &texto);
// A geometry text as leaving its input accepts it: a number a person wrote
// (core::leerNumeroEscrito(): "1.500" is 1500) above 0 and at most 21 cm.
bool geometriaAceptada(const QString &texto, double *cm = nullptr);
// The stepper's next text ("#0.0"), or "" when it does nothing: up below 21,
// down above 0,8, nothing for a text that is no number.
QString pasoGeometria(const QString &texto, bool arriba);

// The side panel "Configuración del campo" (`PanelCampoCFG_FRM`): the
// properties of the field selected on the page, or of a hidden field chosen
// in the fields list (read-only). Every change goes at once to the fields
// grid and, where it shows, to the page.
class PanelCampoCFG : public QFrame
{
    Q_OBJECT

public:
    static constexpr int kFijo = 4500; // twips: name, title, geometry, checks
    static constexpr int kTamano = 960;
    static constexpr int kFormato = 960;
    static constexpr int kConfig = 2730;

    PanelCampoCFG(AnfitrionDiseno &anfitrion, PaginaDiseno &pagina, QWidget *padre = nullptr);

    void proPanelCampoCFG_Limpiar();
    void proPanelCampoCFG_Deshabilitar();
    // Prepares the inputs and sections for the selected field's kind and the mode.
    void proPanelCampoCFG_Cargar();
    // Fills the inputs from a grid row (0 does nothing).
    void proPanelCampoCFG_Mostrar(int fila);

    bool ZUVADMvCampoCFGCargando() const { return m_cargando; }
    // Which pick list (1 size, 2 format) the pop-up list serves.
    int ZUVADMvPanelCampoCFG_ItemLSTINDEX() const { return m_listaIndice; }
    // The content's height in twips, as the sections stacked it.
    int altoContenido() const;

    // The check of text input 1 to 6; false keeps the focus there. A lateral
    // margin or width whose box passes the page's width is refused with a
    // message naming the field, unless `conPareja` is false (only the
    // input's own limits are judged then).
    bool validarTexto(int indice, bool conPareja = true);
    // The check on leaving text input `indice`: into the other input of the
    // lateral margin and width, the pair is not judged yet.
    bool validarAlSalir(int indice);
    // Back into text input `indice` now, with the reason of its refusal.
    void volverAlRechazo(int indice);
    // Before the structure is stored or exported by a road that leaves no
    // input (Ctrl+G, a question answered Sí, the arrows): the input being
    // typed in, and a measure showing another than the field's, are judged
    // now and refused as on leaving them. False when one is: what the page
    // holds is not what the input shows.
    bool aceptarEscrito();
    // Writes a value into the geometry input of "MoverL", "MoverT", "MoverW" or
    // "MoverH", whose change applies it as typing does.
    void escribirGeometria(const QString &accion, const QString &texto);
    // The up and down buttons of geometry input 3 to 6.
    void pasar(int indice, bool arriba);
    // The pop-up list of pick list 1 or 2.
    void abrirLista(int indice);
    // The pop-up's highlighted item goes into its pick list.
    void elegirDeLista();
    void ocultarLista();
    // The pop-up list is shown (Esc is its own then).
    bool listaAbierta() const;

    // "Info", "Validar" and "Aplicar" under the configuration box; each does
    // nothing without a selected field.
    void PanelCampoCFG_FRMCPOconfigBTNinfo();
    void PanelCampoCFG_FRMCPOconfigBTNvalidar();
    void PanelCampoCFG_FRMCPOconfigBTNaplicar();

Q_SIGNALS:
    // The window's open pop-up menu is to close first.
    void menuCerrar();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;

private:
    void construir();
    QFrame *grupo(const char *nombre, int alto);
    void entradaTexto(int indice, QWidget *padre, const QRect &marco, const char *titulo);
    void entradaLista(int indice, QWidget *padre, const char *titulo);
    void check(int indice, int x, const char *titulo);
    void conectar();
    void aspecto(int indice, bool habilitada);
    void aspectoLista(int indice, bool habilitada);
    void fijarCheck(int indice, const QString &tag, const QString &clave);
    void alternarCheck(int indice);
    void bordeLista(int indice, bool foco);
    void colocarContenido(int alto);
    // For the lateral margin (3) and the width (5): the box they make fits the page.
    bool cajaEnPagina(int indice) const;
    // The same with `texto` in place of the input's own.
    bool cajaEnPagina(int indice, const QString &texto) const;
    // Whether the input `indice` would take `texto` in place of its own.
    bool tomaria(int indice, const QString &texto) const;

    bool puedeEscribir() const;
    void marcar();
    void nombreCambiado(const QString &texto);
    void tituloCambiado(const QString &texto);
    void geometriaCambiada(int indice, const QString &texto);
    void tamanoCambiado(const QString &texto);
    void formatoCambiado(const QString &texto);
    void configuracionCambiada();
    QString configuracionEscrita() const;
    CampoConfigurado campoSeleccionado();

    AnfitrionDiseno &m_anfitrion;
    PaginaDiseno &m_pagina;
    int m_anchoContenido = 0; // twips: the panel less its viewport's scroll bar
    bool m_cargando = false;
    int m_listaIndice = 0;
    bool m_rechazado[8] = {}; // refused on leaving, until accepted
    QString m_avisoRechazo;   // why the last check refused, shown after the focus change
    QString m_nombreMostrado; // the field's name as the box was shown with it

    QScrollArea *m_scrl = nullptr;
    QWidget *m_info = nullptr;
    QFrame *m_grupoTamano = nullptr;
    QFrame *m_grupoFormato = nullptr;
    QFrame *m_grupoConfig = nullptr;
    QWidget *m_txt[8] = {};      // 1..6 QLineEdit, 7 QPlainTextEdit
    QLabel *m_txtTitulo[8] = {}; // by the same index
    QFrame *m_txtMarco[8] = {};
    ui::BotonPlano *m_arriba[7] = {}; // 3..6
    ui::BotonPlano *m_abajo[7] = {};
    QLineEdit *m_lst[3] = {}; // 1 size, 2 format
    QLabel *m_lstTitulo[3] = {};
    QFrame *m_lstMarco[3] = {};
    ui::BotonPlano *m_lstBoton[3] = {};
    QLabel *m_chk[3] = {};
    QLabel *m_chkTitulo[3] = {};
    ui::BotonPlano *m_botonesConfig[3] = {}; // "Info", "Validar", "Aplicar"
    QFrame *m_listaFrm = nullptr;
    QTreeWidget *m_lista = nullptr;
};

} // namespace structures
