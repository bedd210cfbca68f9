#pragma once

#include "admin/GuardarOpciones.h"
#include "admin/ListasOpciones.h"
#include "core/DocumentosMostrar.h"
#include "core/VentanaSecundaria.h"
#include "data/LecturaArchivo.h"
#include "ui/ConexionAcotada.h"

#include <QStringList>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui
{
class BotonPlano;
struct CamposConFoco;
} // namespace ui

namespace admin
{

// "Opciones" (window code 8): the signed-in user's preferences (tab 1), this
// program's options (tab 2) and the family's general options (tab 3); tabs 2
// and 3 only with the configuration right. Control arrays are indexed from 1,
// as their object names number them (element 0 unused).
class APLwOpciones : public core::VentanaSecundaria
{
    Q_OBJECT

public:
    explicit APLwOpciones(QWidget *padre = nullptr);
    ~APLwOpciones() override;

    // Set-up at load: controls, the drop-down table, the fields from the
    // signed-in state.
    void proUI_Inicializar();
    // Reads what the signed-in state does not hold. Runs once per opening,
    // when the window is first shown; later activations only place the
    // backdrop, so an unsaved tick survives help and error windows.
    void Form_Activate();
    bool activado() const { return m_activado; }

    void TabBoton_Click(int indice);
    int pestanaVisible() const { return m_pestana; }

    void proUI_ListasCargar();
    void proUI_ItemListResultados(int lista);
    // Opens the floating list under (or above) drop-down field `indice`.
    void ItemListBoton_Click(int indice);
    const ListasOpciones &ZUVOPCvListas() const { return m_listas; }
    QString funListaCodigo(int lista, const QString &texto) const
    {
        return m_listas.funListaCodigo(lista, texto);
    }
    QString funListaTexto(int lista, const QString &codigo) const
    {
        return m_listas.funListaTexto(lista, codigo);
    }

    // `KXpreferenciaDCMostrar` as read at activation, split at ';'.
    QStringList preferenciaDCMostrar() const { return m_preferenciaDCMostrar; }

    // The documents list: drop-down fields 1 (mode) and 2 (template) react
    // here; fields 3 to 9 do nothing.
    void ItemList_Change(int indice);
    void ListView1_ItemClick(QTreeWidgetItem *item);
    // 1 "Subir", 2 "Bajar", on the selected document.
    void ListView1Botones_Click(int indice);
    // The list's rows in their order, as the stored value is composed from.
    QVector<core::DocumentosMostrar::Documento> documentosLista() const;

    // "Aceptar": the check, then the account's preferences and, with the
    // configuration right, the options, in one transaction; the pictures
    // of the references folder follow the commit. Closes the window when
    // everything was stored.
    void BotonAceptar_Click();
    // Marks what is missing on the tabs the user may edit (borders, struck
    // tab captions); true when nothing is.
    bool proFormDatos_Validar();
    // The account's own row, on the save's connection; false when the
    // statement failed (reported by the caller).
    bool proFormDatos_GuardarUSR(data::Conexion &c, QSqlRecord *escrita, data::ErrorBd *error);
    // The two option rows; writes nothing without the configuration right.
    bool proFormDatos_GuardarAPL_ZUV(data::Conexion &c, data::ErrorBd *error);

    // The drop-down field whose list was opened last (0 before any).
    int ZUVOPCvItemListINDEX() const { return m_itemListIndice; }
    // The signature picture was chosen or removed since the window opened.
    bool ZUVOPCvFirmaCambiada() const { return m_firmaCambiada; }

    void BotonFirmaBuscar_Click();
    void BotonFirmaQuitar_Click();
    void BotonZUVDirBuscar_Click();
    void BotonZUVDirInfo_Click();
    void BotonZUVInformeEncBuscar_Click();
    void BotonZUVInformeEncQuitar_Click();

protected:
    bool teclaPrevia(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void construir();
    void construirPestanas();
    void construirPreferencias();
    void construirAplicacion();
    void construirGenerales();
    void construirResultados();
    void conectar();

    QLineEdit *campoTexto(int indice, QWidget *pagina, const char *titulo, bool requerido,
                          int izquierda, int arriba, int ancho, int largo);
    QLineEdit *campoLista(int indice, QWidget *pagina, const char *titulo, bool requerido,
                          int izquierda, int arriba, int ancho);
    QCheckBox *casilla(int indice, QWidget *pagina, const char *titulo, int izquierda, int arriba);

    // The interval boxes: field 3 follows check 4, field 5 check 10.
    void proIntervalo(int casilla, int lista);
    void ItemText_GotFocus(int indice);
    void ItemText_LostFocus(int indice);
    bool ItemText_KeyDown(int indice, QKeyEvent *evento);
    void ItemList_GotFocus(int indice);
    void ItemList_LostFocus(int indice);
    bool ItemList_KeyDown(int indice, int tecla);
    void ItemListResultadosLista_Elegir();
    void ItemListResultadosLista_GotFocus();
    void ItemListResultadosLista_LostFocus();
    void ocultarResultados();
    // Shows the picture of `ruta` as the reports print it: a stored one of the
    // shared folder is not read through a link; one just picked may be.
    void mostrarImagen(QLabel *imagen, const QString &ruta, data::Lectura::Enlace enlace);
    // Shows `imagen` (read from `ruta`) in the picture field `campo`, whose
    // tag keeps the path.
    static void ponerImagen(QLabel *campo, const QString &ruta, const QImage &imagen);
    // The picture chooser; false (the picture unchanged) when cancelled or
    // when the file is no picture, which is reported. `datos` takes the
    // bytes of the picture shown, which "Aceptar" stores.
    bool elegirImagen(QLabel *imagen, QFrame *borde, QByteArray *datos);
    void quitarImagen(QLabel *imagen, QFrame *borde, QByteArray *datos);
    data::ErrorBd proListaDocumentosLlenar(const QStringList &partes);
    void ListView1_Validate();
    void alCambiarFoco(QWidget *anterior, QWidget *actual);
    // Marks a missing or wrong item: its border, its tab's caption, and its
    // name for the message that lists them.
    void marcar(QFrame *borde, int pestana, const QString &dato);
    QString mensajeFaltantes() const;
    PreferenciasUsuario preferencias() const;
    OpcionesAplicacion opcionesAplicacion() const;
    OpcionesGenerales opcionesGenerales() const;
    ui::CamposConFoco camposConFoco();

    ListasOpciones m_listas;
    QStringList m_preferenciaDCMostrar;
    int m_pestana = 1;
    bool m_activado = false;
    bool m_faltaValidarLista = false; // the list had the focus since the last check
    QStringList m_faltantes;          // what the last check marked, as the message names it
    // The options as the window was filled, which "Aceptar" compares with.
    OpcionesAplicacion m_aplicacionLlenada;
    OpcionesGenerales m_generalesLlenadas;

    int m_itemListIndice = 0; // `ZUVOPCvItemListINDEX`
    int ZUVOPCvItemListTAB = 0;
    bool m_firmaCambiada = false; // `ZUVOPCvFirmaCambiada`
    bool ZUVOPCvInformeEncCambiado = false;
    // The chosen pictures as they were read and shown; "" for none chosen.
    QByteArray m_firmaDatos;
    QByteArray m_encabezadoDatos;

    ui::BotonPlano *TabBoton[4] = {};
    QFrame *TabContenido[4] = {};
    ui::BotonPlano *BotonAceptar = nullptr;
    QCheckBox *ItemCheck[12] = {};
    QLineEdit *ItemText[7] = {};
    QFrame *ItemBorde[7] = {};
    QLabel *ItemTitulo[7] = {};
    QLineEdit *ItemList[10] = {};
    QFrame *ItemListBorde[10] = {};
    ui::BotonPlano *ItemListBoton[10] = {};
    QLabel *ItemListTitulo[10] = {};
    QFrame *ItemListResultados = nullptr;
    QFrame *ItemListResultadosBorde = nullptr;
    QTreeWidget *ItemListResultadosLista = nullptr;
    QTreeWidget *ListView1 = nullptr;
    QFrame *ListView1Borde = nullptr;
    ui::BotonPlano *ListView1Botones[3] = {};
    QLabel *ItemImageFirma = nullptr;
    QFrame *ItemImageFirmaBorde = nullptr;
    QLabel *ItemImage1 = nullptr;
    QFrame *ItemImage1Borde = nullptr;
    ui::BotonPlano *BotonFirmaBuscar = nullptr;
    ui::BotonPlano *BotonFirmaQuitar = nullptr;
    ui::BotonPlano *BotonZUVDirInfo = nullptr;
    ui::BotonPlano *BotonZUVDirBuscar = nullptr;
    ui::BotonPlano *BotonZUVInformeEncBuscar = nullptr;
    ui::BotonPlano *BotonZUVInformeEncQuitar = nullptr;
    ui::ConexionAcotada m_foco; // alCambiarFoco (qApp)
};

} // namespace admin
