#pragma once

#include "core/VentanaSecundaria.h"
#include "prescriptions/ReglasFormulario.h"
#include "printing/HojaPrescripcionImpresion.h"

#include <QVector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace ui
{
class BotonPlano;
class EtiquetaIdentidad;
struct CamposConFoco;
} // namespace ui

namespace prescriptions
{

class FormaBorde;

// "Formulario médico": the signed-in user's prescription sheet design, a
// computer-printed sheet or positions on a pre-printed one, with a live
// preview of each. Window code 16. Control arrays are indexed from 1, as
// their object names number them (element 0 unused).
class APLwFormulario : public core::VentanaSecundaria
{
    Q_OBJECT

public:
    explicit APLwFormulario(QWidget *padre = nullptr);
    ~APLwFormulario() override;

    // Registers the window with the launcher.
    static void registrar();

    // Opening: the lists, the date format, the alignment choice, then the
    // user's stored design.
    void Form_Load();
    // True when the design may be stored or printed; marks every faulty field.
    bool proFormDatos_Validar();
    // Validates and stores the design; false (and the window as it was) on failure.
    bool proFormDatos_Guardar();

    // What the sample print takes from the tab being edited.
    printing::HojaPrescripcionDatos hojaImpresion() const;
    // The same from tab `tipo` (1 computer-printed, 2 pre-printed).
    printing::HojaPrescripcionDatos hojaDe(int tipo) const;

    void proUI_ListasCargar();
    void proUI_ItemListResultados(int lista);

    void TabBoton_Click(int indice);
    void BotonImprimir_Click();
    void BotonImprimirOpcionesOPT_Click(int indice);
    void BotonImprimirOpcionesBTN_Click(int indice);
    // Opens the shared result list under drop-down `indice`.
    void ItemListBoton_Click(int indice);
    void ItemListBoton2_Click(int indice);
    // Up spinner of field `indice` (6-13), down spinner `indice` (16-23).
    void ItemIncrementUP_Click(int indice);
    void ItemIncrementDW_Click(int indice);
    // The check of position field `indice` on leaving it; false keeps the focus.
    bool ItemText_Validate(int indice);
    // A click on a selectable preview label: selects its group.
    void seleccionarElemento(QLabel *etiqueta);

    // 1 a new design, 2 the user's stored one.
    int ZUVFRMvFormDatosProceso() const { return m_proceso; }
    // The tab being edited: 1 computer-printed, 2 pre-printed.
    int ZUVFRMvFormularioIndice() const { return m_formularioIndice; }
    // The preview group selected (0 none).
    int ZUVFRMvElementoSeleccion() const { return m_elementoSeleccion; }
    // The rows of the drop-downs, read once on opening.
    const QVector<FilaLista> &ZUVFRMvListas() const { return m_listas; }

protected:
    // The sample print of what the window shows: on screen, through the
    // printer dialog, or on the current printer.
    virtual void proFormDatos_Imprimir(bool inPantalla, bool inEscogerImpresora);

    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construir();
    void construirPestanas();
    void construirLineas();
    void construirPosiciones();
    void construirListas();
    void construirVistas();
    void construirBotones();
    void construirResultados();
    void conectar();

    void ItemList_Change(int indice);
    // Puts a row of drop-down `lista` into its field and applies it.
    void ponerFilaLista(int lista, const QString &fila);
    void aplicarFormatoFecha(const QString &formato);
    void ItemText_Change(int indice);
    void ItemText_GotFocus(int indice);
    void ItemText_LostFocus(int indice);
    void ItemList_GotFocus(int indice);
    void ItemList_LostFocus(int indice);
    bool ItemList_KeyDown(int indice, int tecla);
    void ItemListResultadosLista_Elegir();
    void ItemListResultadosLista_GotFocus();
    void ItemListResultadosLista_LostFocus();
    void ItemCheck1_Click();
    void cambioDeFoco(QWidget *anterior, QWidget *actual);
    void ocultarResultados();
    void guardarDesdeBoton(bool cerrar);

    // Step A of a selection: highlight, remember, and load font and size.
    void seleccionarGrupo(int grupo, QLabel *origen);
    QVector<QLabel *> grupo(int numero) const;
    QVector<QLabel *> etiquetasSeleccionables() const;
    int grupoDe(const QLabel *etiqueta) const;
    void aplicarFuente(QLabel *etiqueta, const QString &fuente, int puntos);
    void aplicarOrientacion(const QString &texto);
    // The heading, footer, date and patient samples of the previews of
    // `hojas` (bits 1 << tab) as paper prints them; while the samples are
    // held, only marks them stale.
    static constexpr int kHojaComputador = 1 << 1;
    static constexpr int kHojaPreimpresa = 1 << 2;
    void colocarMuestras(int hojas = kHojaComputador | kHojaPreimpresa);
    // While one lives, changes of the sheet leave its samples stale; the last
    // one to end lays each sheet out once for all of them.
    class RetenerMuestras
    {
    public:
        explicit RetenerMuestras(APLwFormulario &ventana);
        ~RetenerMuestras();
        RetenerMuestras(const RetenerMuestras &) = delete;
        RetenerMuestras &operator=(const RetenerMuestras &) = delete;

    private:
        APLwFormulario &m_ventana;
    };
    void mirarPosicion(int indice);
    void volverAlRechazo(int indice);
    // A spinner's step of the place in box `campo` (6 to 13).
    void pasarPosicion(int campo, bool arriba);
    QString tituloPosicion(int indice) const;
    ui::CamposConFoco camposConFoco();
    // The focus look of a field without moving the focus (spinners).
    void lucirFoco(int indice);

    // Whether the sheet being edited prints any date of the chosen format
    // whole, and the warning when it cannot, shrunk or not.
    bool fechaCabeEnHoja() const;
    void avisarSiFechaNoCabe();
    // The same on leaving a place, once what the user did meanwhile is done
    // (the click on "Aplicar" stores, the place gone to has the focus), and
    // only if that said nothing itself.
    void avisarFechaTrasSalir();

    int m_proceso = 1;           // `ZUVFRMvFormDatosProceso`
    QVector<FilaLista> m_listas; // `ZUVFRMvListas`
    int ZUVFRMvListaAbierta = 0;
    int m_formularioIndice = 1;  // `ZUVFRMvFormularioIndice`
    int m_elementoSeleccion = 0; // `ZUVFRMvElementoSeleccion`

    ui::BotonPlano *TabBoton[3] = {};
    QFrame *TabContenido[3] = {};
    QLineEdit *ItemText[14] = {};
    FormaBorde *ItemBorde[14] = {};
    QLabel *ItemTitulo[14] = {};
    ui::BotonPlano *ItemIncrementUP[14] = {};
    ui::BotonPlano *ItemIncrementDW[24] = {};
    QLineEdit *ItemList[5] = {};
    FormaBorde *ItemListBorde[5] = {};
    ui::BotonPlano *ItemListBoton[5] = {};
    QLabel *ItemListTitulo[5] = {};
    ui::BotonPlano *ItemListBoton2[3] = {};
    QFrame *ItemListResultados = nullptr;
    FormaBorde *ItemListResultadosBorde = nullptr;
    QTreeWidget *ItemListResultadosLista = nullptr;
    QCheckBox *ItemCheck1 = nullptr;
    QFrame *VistaPreviaFormulario[3] = {};
    FormaBorde *Formulario_Fondo[3] = {};
    ui::EtiquetaIdentidad *Formulario_Linea[6] = {};
    ui::EtiquetaIdentidad *Formulario_TextoF[3] = {};
    ui::EtiquetaIdentidad *Formulario_TextoP[3] = {};
    QLabel *Formulario_TextoPresc[3] = {};
    QLabel *Formulario_Titulo1 = nullptr;
    QLabel *Formulario_Titulo2 = nullptr;
    QLabel *Formulario_Titulo3 = nullptr;
    ui::BotonPlano *BotonGuardar = nullptr;
    ui::BotonPlano *BotonAplicar = nullptr;
    ui::BotonPlano *BotonImprimir = nullptr;
    QFrame *BotonImprimirOpciones = nullptr;
    ui::BotonPlano *BotonImprimirOpcionesOPT[3] = {};
    ui::BotonPlano *BotonImprimirOpcionesBTN[4] = {};

    int m_retenerFoco = 0;   // position field given the focus back after a refusal
    bool m_cargando = false; // fields filled by the window itself: no warnings
    int m_muestrasRetenidas = 0;
    int m_muestrasPendientes = 0; // the sheets whose samples are stale
};

} // namespace prescriptions
