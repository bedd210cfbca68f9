#pragma once

#include "admin/ListasOpciones.h"
#include "core/VentanaSecundaria.h"

#include <QStringList>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace ui
{
class BotonPlano;
}

namespace admin
{

// "Opciones" (window code 8): the signed-in user's preferences (tab 1), this
// program's options (tab 2) and the family's general options (tab 3); tabs 2
// and 3 only with the configuration right. Control arrays keep their
// documented 1-based indices (element 0 unused).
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

    int ZUVOPCvItemListINDEX = 0;
    int ZUVOPCvItemListTAB = 0;
    bool ZUVOPCvFirmaCambiada = false;
    bool ZUVOPCvInformeEncCambiado = false;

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
    QLabel *ItemImage1 = nullptr;
    ui::BotonPlano *BotonFirmaBuscar = nullptr;
    ui::BotonPlano *BotonFirmaQuitar = nullptr;
    ui::BotonPlano *BotonZUVDirInfo = nullptr;
    ui::BotonPlano *BotonZUVDirBuscar = nullptr;
    ui::BotonPlano *BotonZUVInformeEncBuscar = nullptr;
    ui::BotonPlano *BotonZUVInformeEncQuitar = nullptr;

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
    void ItemListResultadosLista_LostFocus();
    void ocultarResultados();
    void mostrarImagen(QLabel *imagen, const QString &ruta);
    int indiceDe(QLineEdit *const *arreglo, int cantidad, const QObject *objeto) const;

    ListasOpciones m_listas;
    QStringList m_preferenciaDCMostrar;
    int m_pestana = 1;
    bool m_activado = false;
};

} // namespace admin
