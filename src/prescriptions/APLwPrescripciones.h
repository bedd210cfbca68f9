#pragma once

#include "core/PreguntaCambios.h"
#include "core/VentanaSecundaria.h"
#include "prescriptions/AlmacenPrescripciones.h"
#include "printing/HojaPrescripcionImpresion.h"

#include <QPair>
#include <QVector>

class QFrame;
class QLabel;
class QLineEdit;
class QScrollBar;
class QTreeWidget;

namespace documents
{
class HojaPrescripcion;
}

namespace ui
{
class BotonPlano;
class Rejilla;
} // namespace ui

namespace prescriptions
{

class FormaBorde;

// A scroll bar of the sample sheet, for a sheet of extent `hoja` in an area
// of extent `area` (twips): 360 twips of margin at both ends.
struct BarraHoja {
    int maximo = 0;
    int pasoGrande = 0;
    int pasoPequeno = 0;
};
BarraHoja barraHoja(double hoja, double area);

// "Prescripciones médicas": the catalogue of reusable prescription texts,
// each the user's own or shared, typed on a sample of the user's sheet.
// Window code 15. Control arrays are indexed from 1, as their object names
// number them.
class APLwPrescripciones : public core::VentanaSecundaria
{
    Q_OBJECT

public:
    explicit APLwPrescripciones(QWidget *padre = nullptr);
    ~APLwPrescripciones() override;

    // Registers the window with the launcher.
    static void registrar();

    // Lays out the sample sheet from the user's design, then sets up the window.
    void Form_Load();
    void proUI_Inicializar();
    void proUI_ListaDatosCargarBD();
    void proUI_ListaDatosFiltrar(const QString &buscar);
    void proUI_ItemListCargar();
    void proUI_ItemListResultados(int lista);
    void proFormDatos_Limpiar();
    void proFormDatos_Habilitar(bool bloquear);
    void proFormDatos_Nuevo();
    void proFormDatos_Mostrar(const QString &inCampoBuscar, const QString &inTextoBuscar);
    bool proFormDatos_Validar();
    bool proFormDatos_Guardar();
    void proFormDatos_Eliminar();
    void proFormDatos_Cambios(bool cambios);
    // True when the caller may leave the shown text (saved or dropped).
    bool proFormDatos_ConfirmarSalida();

    // The command bar.
    void BotonAgregar_Click();
    void BotonEliminar_Click();
    void BotonGuardar_Click();
    // Opens the print pop-up just above "Imprimir", or closes it.
    void BotonImprimir_Click();
    // The print pop-up's alignment choice: 1 "Centro", 2 "Lado".
    void BotonImprimirOpcionesOPT_Click(int indice);
    // Its print actions: 1 on screen, 2 after the printer dialog, 3 on the
    // current printer; each after the record's validation.
    void BotonImprimirOpcionesBTN_Click(int indice);
    // Prints the shown text on the user's sheet, once it passes validation.
    void proFormDatos_Imprimir(bool inPantalla, bool inEscogerImpresora);
    // What the print takes from the sample sheet.
    printing::HojaPrescripcionDatos hojaImpresion() const;
    void Form_Click();
    void ItemListBoton_Click(int indice);
    // A row chosen in the list (1-based).
    void ListaDatos_Seleccion(int fila);
    void PrescripcionScroll_V_Change();
    void PrescripcionScroll_H_Change();

    // The text field: the text box of the sheet in use.
    QString textoPrescripcion() const;
    void setTextoPrescripcion(const QString &texto);
    bool cambiosPendientes() const { return m_cambios; }
    // 0 nothing shown, 1 a new text, 2 a stored one.
    int ZUVLCvFormDatosProceso() const { return m_proceso; }
    // The sheet in use: 1 computer-printed, 2 pre-printed (0 until the design is read).
    int ZUVPREvFormularioIndice() const { return m_formularioIndice; }

protected:
    bool teclaPrevia(QKeyEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The save, telling a record gone meanwhile (said already) from a failure.
    core::ResultadoGuardar guardar();
    void construir();
    void construirHoja();
    void construirCampos();
    void construirLista();
    void construirBotones();
    void construirOpcionesImpresion();
    void conectar();

    documents::HojaPrescripcion *hoja() const;
    void prepararBarra(QScrollBar *barra, double hoja, double area);
    void campoCambiado();
    void ListaDatosBuscarTXT_Change();
    void ListaDatosBuscarBTN_Click();
    bool ItemList_KeyDown(int tecla);
    void ItemListResultadosLista_Elegir();
    void ocultarResultados();
    void reportar(const data::ErrorBd &error, const char *proceso);

    bool m_cambios = false;
    bool m_eligiendo = false; // the list's selection is being changed from code

    int m_proceso = 0;          // `ZUVLCvFormDatosProceso`
    QString m_nombreLeido;      // the shown text's name as stored (with the tag, its row as read)
    QString m_textoLeido;       // and its text as stored
    int m_formularioIndice = 0; // `ZUVPREvFormularioIndice`
    QVector<FilaPrescripcion> ZUVPREvFilas;
    QVector<QPair<QString, QString>> ZUVPREvListas; // field number, choice
    int ZUVPREvListaAbierta = 0;

    QFrame *PrescripcionFRM = nullptr;
    QScrollBar *PrescripcionScroll_V = nullptr;
    QScrollBar *PrescripcionScroll_H = nullptr;
    documents::HojaPrescripcion *Formulario[3] = {};

    QLabel *ItemTitulo[2] = {};
    FormaBorde *ItemBorde[2] = {};
    QLineEdit *ItemText[2] = {};
    QLabel *ItemListTitulo[2] = {};
    FormaBorde *ItemListBorde[2] = {};
    QLineEdit *ItemList[2] = {};
    ui::BotonPlano *ItemListBoton[2] = {};
    QFrame *ItemListResultados = nullptr;
    FormaBorde *ItemListResultadosBorde = nullptr;
    QTreeWidget *ItemListResultadosLista = nullptr;

    QFrame *ListaDatosMarco = nullptr;
    QFrame *ListaDatosFRM = nullptr;
    ui::Rejilla *ListaDatos = nullptr;
    FormaBorde *ListaDatosBuscarMCO = nullptr;
    QLineEdit *ListaDatosBuscarTXT = nullptr;
    ui::BotonPlano *ListaDatosBuscarBTN = nullptr;

    QFrame *FormDatosBarraH = nullptr;
    ui::BotonPlano *BotonAgregar = nullptr;
    ui::BotonPlano *BotonEliminar = nullptr;
    ui::BotonPlano *BotonImprimir = nullptr;
    ui::BotonPlano *BotonGuardar = nullptr;
    QFrame *BotonImprimirOpciones = nullptr;
    QLabel *BotonImprimirOpcionesLBL = nullptr;
    ui::BotonPlano *BotonImprimirOpcionesOPT[3] = {};
    ui::BotonPlano *BotonImprimirOpcionesBTN[4] = {};
};

} // namespace prescriptions
