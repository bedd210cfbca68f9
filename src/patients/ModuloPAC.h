#pragma once

#include "core/Servicios.h"
#include "patients/AdjuntosPaciente.h"
#include "patients/ListasPaciente.h"
#include "ui/Colores.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class QSqlRecord;
class QVariant;
class QWidget;

namespace patients
{

class FormularioPAC;

// Colours of the patient form, as VB numbers.
namespace colores
{
inline constexpr qint64 kTituloRequerido = 7692887;
inline constexpr qint64 kTituloOpcional = ui::paleta::kGrisAzulado;
inline constexpr qint64 kBloqueado = ui::paleta::kPlata;
inline constexpr qint64 kSeccion = ui::paleta::kGrisPizarra;
inline constexpr qint64 kBorde = ui::paleta::kGrisBorde;
inline constexpr qint64 kBordeBloqueado = 16250356;
inline constexpr qint64 kMarcaError = ui::paleta::kRojoFalta;
inline constexpr qint64 kEncabezado = 7263660;
inline constexpr qint64 kBlanco = ui::paleta::kBlanco;
inline constexpr qint64 kTextoEncima = 7857593;
} // namespace colores

// `APLmAPP_proPAC`, the patient module: the procedures of the patient form
// and the handlers of its toolbar and page. It owns the form's state (mode,
// unsaved changes, photo changes) and its form widget, which it builds on its
// own frames and hands to the main window to host, and reaches the main window
// only through core::VentanaAPP.
class ModuloPAC : public QObject, public core::ModuloPacientes
{
    Q_OBJECT

public:
    ModuloPAC();
    ~ModuloPAC() override;

    // --- The procedures the rest of the program calls ---------------------------
    void proPAC_UI_Iniciar() override;
    bool proPAC_FormDatos_ConfirmarSalir() override;
    void proPAC_FormDatos_Nuevo() override;
    // Shows the patient whose `columna` ("Nombre" or "NoIdentificacion"; any
    // other is refused) equals `valor`. A show asked for while one runs (from
    // a message box of the running one) waits for it and runs after it.
    void proPAC_FormDatos_Mostrar(const QString &columna, const QString &valor) override;
    void proPAC_FormDatos_Limpiar() override;
    void proPAC_FormDatos_Habilitar(bool bloquear) override;
    void proPAC_FormDatos_Cambios(bool cambios) override;
    void proPAC_FormDatos_Imprimir(bool vistaPrevia, bool dialogo) override;
    int ZUVPACvFormDatosProceso() const override { return m_proceso; }
    void fijarFormDatosProceso(int proceso) override { m_proceso = proceso; }
    bool ZUVPACvFormDatosCambios() const override { return m_cambios; }
    core::FormularioPaciente formularioMostrado() override;

    // The full name from the four name items: 1 upper case, 3 proper case.
    QString proPAC_FormDatos_NombreCompleto(int formato);
    // The same rule on four texts (first name, other names, first surname,
    // other surnames).
    static QString nombreCompleto(const QString &primerNombre, const QString &otrosNombres,
                                  const QString &primerApellido, const QString &otrosApellidos,
                                  int formato);

    // --- Pick lists ---------------------------------------------------------------
    // Fills the lists once; a failed statement is reported and the rest kept.
    void proPAC_UI_ListasCargar();
    // The pick list shows list `lista`, with nothing highlighted.
    void proPAC_UI_ListasMostrar(int lista);
    // The display text of code `codigo` in list `lista`, or "".
    QString proPAC_UI_ListasTEXTO(int lista, const QString &codigo) const;
    // The pick list shows the places or occupations matching `texto`.
    void proPAC_UI_ListasMostrarLugares(int lista, const QString &texto);
    void proPAC_UI_ListasMostrarOcupaciones(int lista, const QString &texto);
    // Stores one occupation; a failure is reported and gives false.
    bool proPAC_IN_CREATEOcupacionFN(const QString &nombre);
    const ListasPaciente &listas() const { return m_listas; }

    // --- List items and their popup ---------------------------------------------
    // Opens the pick list of list item `n` under it (F4, Enter, button, ...).
    void ModuloPAC_Form_ItemListBoton_Click(int n);
    // Writes the highlighted (or current) entry into the item that opened the list.
    void ModuloPAC_Form_ListasLST_Click();
    // A key in list item `n`; true when it was taken.
    bool ModuloPAC_Form_ItemList_KeyDown(int n, int tecla);
    // Whether list item `n` may lose the focus (items 5 and 8 need a pick).
    bool ModuloPAC_Form_ItemList_Validate(int n);
    // `ZUVPACvForm_ItemListINDEX`: the item the popup writes back into.
    int ZUVPACvForm_ItemListINDEX = 0;

    // --- Checks -----------------------------------------------------------------------
    // Whether text item `n` may lose the focus (history and identification
    // numbers not held by another patient, a birth date that is a date).
    bool ModuloPAC_Form_ItemText_Validate(int n);
    // True when no other patient holds `valor` in `columna` (NoHistoria,
    // NoIdentificacion, Nombre); asks to show the one that does.
    bool proPAC_FormDatos_ValidarRepetidos(const QString &columna, const QString &valor,
                                           const QString &valorActual);

    // Deletes the shown patient's row after asking; entries, attachments and
    // the photo stay under its number.
    void proPAC_FormDatos_Eliminar();

    // --- Photo ------------------------------------------------------------------------
    // Chooses a picture file (button, photo or its background): it shows at
    // once and is copied when the patient is saved.
    void ModuloPAC_Form_ItemImageBotonAdd_Click();
    // Removes the photo from the form; the file goes when the patient is saved.
    void ModuloPAC_Form_ItemImageBotonDel_Click();

    // --- Attached files -----------------------------------------------------------------
    void ModuloPAC_Form_DocsAd_BTN_Click(int indice);
    void proPAC_DocsADJ_PlantillasMostrar();
    // Lists folder `carpeta` (ending in a separator) of the templates browser.
    void proPAC_DocsADJ_PlantillasCargar(const QString &carpeta);
    // Acts on the browser's selected row: up, into a folder, or attach a file.
    void ModuloPAC_Form_DocsAd_PlantillasLST_DblClick();
    void proPAC_DocsADJ_Agregar();
    // Copies the file at `ruta` into `Archivo` and registers it for the current patient.
    void proPAC_DocsADJ_Registrar(const QString &ruta);
    void proPAC_DocsADJ_Abrir();
    void proPAC_DocsADJ_Renombrar();
    // Applies the rename frame's text to the selected row.
    void ModuloPAC_Form_DocsAd_BTNRenameBTN_Click();
    bool proPAC_DocsADJ_SETRenombrarFN(const QString &archivo, const QString &nuevo);
    void proPAC_DocsADJ_Eliminar();
    // `ZUVPACvDocsADJ_DirSelect` and `ZUVPACvDocsADJ_DirRaiz`.
    QString ZUVPACvDocsADJ_DirSelect;
    QString ZUVPACvDocsADJ_DirRaiz;

    // --- Handlers -------------------------------------------------------------------
    void ModuloPAC_BRRBTN_Click(int indice);
    void ModuloPAC_BRRBTN_C_Click();
    void ModuloPAC_BRRBTN_G_Click();
    void ModuloPAC_PacienteNombre_Change();
    // ModuloPAC, ModuloPAC_Form, ModuloPAC_FRM and ModuloPAC_TabContenido Click.
    void ModuloPAC_Click();
    void ModuloPAC_FRMscroll_Change(int valor);
    void ModuloPAC_Form_ItemText_Change(int indice);
    void ModuloPAC_Form_ItemList_Change(int indice);

    // `ZUVPACvFormImagenCambios`: the photo was chosen or removed since the form was filled.
    bool ZUVPACvFormImagenCambios = false;

    // The form, built on its own frames when the main window has not hosted it.
    FormularioPAC *formulario();
    // `ModuloPAC_Form_DocsAd_ListadoICO`: one icon per listed attachment; it only grows.
    const QVector<QIcon> &iconosAdjuntos() const { return m_iconos; }

    // True when the form may be stored; marks every failing item at once.
    virtual bool proPAC_FormDatos_Validar();
    // Stores the form as a new row (mode 1) or into the row as it was shown.
    virtual bool proPAC_FormDatos_Guardar();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The save button's road: rights, checks, store, photo file, the stored
    // patient shown. True when the row was stored.
    bool guardarFormulario();
    bool puedeGuardar() const;
    void vigilarItems();
    // The picture of list item `n`'s button: focused or normal.
    void dibujarBotonLista(int n, bool foco);
    void marcar(QWidget *borde, bool &valido);
    // The titles of the items the complete check marked, as the user reads them.
    QStringList titulosMarcados() const;
    // Why a history number cannot be used, or "" when it can.
    QString historiaRechazada(const QString &noHistoria);
    // Builds the form once and offers it to the main window on screen.
    void construir();
    // Follows the header and page scroll bar the form uses.
    void conectarMarco();
    void mostrar(const QString &columna, const QString &valor);
    void llenar(const QSqlRecord &fila);
    void mostrarFoto(const QVariant &imagen);
    void listarAdjuntos();
    void ponerPagina(int valor);
    QWidget *ventana();
    void conectarFoto();
    void conectarAdjuntos();
    // Whether the photo or attachments can reach the `Archivo` folder; tells the user when not.
    bool hayCarpetaArchivo();
    // The attachments grid's selected row, 0 when none.
    int adjuntoSeleccionado() const;
    void agregarFilaAdjunto(const FilaAdjunto &a);
    void ponerBotonesAdjuntos(bool seleccion);

    QPointer<FormularioPAC> m_form;
    int m_proceso = 0;
    bool m_cambios = false;
    QVector<QIcon> m_iconos;
    ListasPaciente m_listas;
    bool m_mostrando = false;
    QString m_pendienteColumna;
    QString m_pendienteValor;
    // `Imagen` of the row shown, "" for NULL: the file a removal or a new number deletes.
    QString m_imagenGuardada;
};

} // namespace patients
