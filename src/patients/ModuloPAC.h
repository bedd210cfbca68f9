#pragma once

#include "core/Servicios.h"
#include "data/FilaRetenida.h"
#include "patients/AdjuntosPAC.h"
#include "patients/ConstantesPAC.h"
#include "patients/ContextoPAC.h"
#include "patients/FotoPAC.h"
#include "patients/ListasPAC.h"

#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QVector>

class QLineEdit;
class QSqlRecord;
class QVariant;
class QWidget;

namespace patients
{

class FormularioPAC;
class PanelPAC;

// `APLmAPP_proPAC`, the patient module: the procedures of the patient form
// and the handlers of its toolbar and page. It coordinates the form's parts
// (the photo, the attachments tab, the pick lists), owns the form's mode and
// unsaved-changes state and the form widget, which it builds on its own frames
// and puts in the pane it builds for the main window (nuevoPanel()); it
// reaches the main window only through core::VentanaAPP, and tells it of the
// page's bar, clicks on empty parts and the print button by signals, which
// its pane passes on. The procedures other windows call by name stay here
// as thin members over the parts.
class ModuloPAC : public QObject, public core::ModuloPacientes, private ContextoPAC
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
    // a message box of the running one) waits for it and runs after it. The
    // patient shown is always the current one: when the store no longer has
    // it, nobody is current any more (false).
    bool proPAC_FormDatos_Mostrar(const QString &columna, const QString &valor) override;
    void proPAC_FormDatos_Limpiar() override;
    void proPAC_FormDatos_Habilitar(bool bloquear) override;
    void proPAC_FormDatos_Cambios(bool cambios) override;
    void proPAC_FormDatos_Imprimir(bool vistaPrevia, bool dialogo) override;
    int ZUVPACvFormDatosProceso() const override { return m_proceso; }
    void fijarFormDatosProceso(int proceso) override { m_proceso = proceso; }
    bool ZUVPACvFormDatosCambios() const override { return m_cambios; }
    core::FormularioPaciente formularioMostrado() override;
    // A new pane for the main window `padre`; the form, once built, lies in
    // the pane built last, and only that pane passes the module's notices on.
    core::PanelPacientes *nuevoPanel(QWidget *padre) override;

    // The full name from the four name items: 1 upper case, 3 proper case.
    QString proPAC_FormDatos_NombreCompleto(int formato) override;
    FormularioEnPantalla formularioEnPantalla() const override;
    void pacienteAusente(QString noHistoria, QString nombre) override;
    // The same rule on four texts (first name, other names, first surname,
    // other surnames).
    static QString nombreCompleto(const QString &primerNombre, const QString &otrosNombres,
                                  const QString &primerApellido, const QString &otrosApellidos,
                                  int formato);

    // --- Pick lists (ListasPAC) ------------------------------------------------------
    void proPAC_UI_ListasCargar() { m_listas.cargar(); }
    void proPAC_UI_ListasMostrar(int lista) { m_listas.mostrar(lista); }
    QString proPAC_UI_ListasTEXTO(int lista, const QString &codigo) const
    {
        return m_listas.texto(lista, codigo);
    }
    void proPAC_UI_ListasMostrarLugares(int, const QString &texto)
    {
        m_listas.mostrarLugares(texto);
    }
    void proPAC_UI_ListasMostrarOcupaciones(int, const QString &texto)
    {
        m_listas.mostrarOcupaciones(texto);
    }
    bool proPAC_IN_CREATEOcupacionFN(const QString &nombre)
    {
        return m_listas.crearOcupacion(nombre);
    }
    const ListasPaciente &listas() const { return m_listas.listas(); }
    void ModuloPAC_Form_ItemListBoton_Click(int n) { m_listas.abrir(n); }
    void ModuloPAC_Form_ListasLST_Click() { m_listas.elegir(); }
    bool ModuloPAC_Form_ItemList_KeyDown(int n, int tecla) { return m_listas.tecla(n, tecla); }
    bool ModuloPAC_Form_ItemList_Validate(int n) { return m_listas.puedeSalir(n); }

    // --- Checks -----------------------------------------------------------------------
    // Whether text item `n` may lose the focus (history and identification
    // numbers not held by another patient, a birth date that is a date).
    bool ModuloPAC_Form_ItemText_Validate(int n);
    // True when no other patient holds `valor` in `columna` (NoHistoria,
    // NoIdentificacion, Nombre); otherwise the duplicate offer
    // (core::ofrecerRepetido).
    // The form's own row (while modifying) never counts, found by what it
    // was read as, not by the value alone.
    bool proPAC_FormDatos_ValidarRepetidos(const QString &columna, const QString &valor);

    // Deletes the shown patient's row after asking; entries, attachments and
    // the photo stay under its number.
    void proPAC_FormDatos_Eliminar();

    // --- Photo (FotoPAC) -------------------------------------------------------------
    void ModuloPAC_Form_ItemImageBotonAdd_Click() { m_foto.elegir(); }
    void ModuloPAC_Form_ItemImageBotonDel_Click() { m_foto.quitar(); }

    // --- Attached files (AdjuntosPAC) ---------------------------------------------------
    void ModuloPAC_Form_DocsAd_BTN_Click(int indice) { m_adjuntos.boton(indice); }
    void proPAC_DocsADJ_PlantillasMostrar() { m_adjuntos.plantillasMostrar(); }
    void proPAC_DocsADJ_PlantillasCargar(const QString &carpeta)
    {
        m_adjuntos.plantillasCargar(carpeta);
    }
    void ModuloPAC_Form_DocsAd_PlantillasLST_DblClick() { m_adjuntos.plantillasElegir(); }
    void proPAC_DocsADJ_Agregar() { m_adjuntos.agregar(); }
    void proPAC_DocsADJ_Registrar(const QString &ruta, data::Lectura::Enlace enlace)
    {
        m_adjuntos.registrar(ruta, enlace);
    }
    void proPAC_DocsADJ_Abrir() { m_adjuntos.abrir(); }
    void proPAC_DocsADJ_Renombrar() { m_adjuntos.renombrar(); }
    void ModuloPAC_Form_DocsAd_BTNRenameBTN_Click() { m_adjuntos.aplicarRenombre(); }
    bool proPAC_DocsADJ_SETRenombrarFN(const QString &archivo, const QString &nuevo)
    {
        return m_adjuntos.renombrarArchivo(archivo, nuevo);
    }
    void proPAC_DocsADJ_Eliminar() { m_adjuntos.eliminar(); }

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

    // The form, built on its own frames when the main window has not hosted it.
    FormularioPAC *formulario() override;
    // `ModuloPAC_Form_DocsAd_ListadoICO`: one icon per listed attachment; it only grows.
    const QVector<QIcon> &iconosAdjuntos() const { return m_adjuntos.iconos(); }

    // True when the form may be stored; marks every failing item at once.
    virtual bool proPAC_FormDatos_Validar();
    // Stores the form as a new row (mode 1) or into the row as it was shown.
    virtual bool proPAC_FormDatos_Guardar();

Q_SIGNALS:
    // The page's bar moved to `valor`.
    void paginaMovida(int valor);
    // A click on an empty part of the module.
    void clicVacio();
    // The print button: the print drop-down at `posicion` (window pixels).
    void imprimirPedido(const QPoint &posicion);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // ContextoPAC
    QWidget *ventana() override;
    bool puedeGuardar() const override;
    void editado() override;

    // The save button's road: rights, checks, store, photo file, the stored
    // patient shown. True when the row was stored.
    bool guardarFormulario();
    // The form with no patient: emptied, locked, unchanged, with only "Nuevo
    // paciente" left to the user (as the main window's reset leaves it).
    void quedarSinPaciente();
    // Watches the items' focus, keys and clicks.
    void vigilarItems();
    void marcar(QWidget *borde, bool &valido);
    // The titles of the items the complete check marked, as the user reads them.
    QStringList titulosMarcados() const;
    // The first item the complete check marked, in the page's order (top to
    // bottom, then left to right), brought into view and given the focus: the
    // form may be scrolled away from every mark.
    void mostrarPrimerMarcado();
    // Moves the page the least that shows `item` whole.
    void verEnPagina(const QWidget *item);
    // The row the form shows, as it was read (the tags of items 1 and 2 and
    // of the header).
    data::FilaRetenida filaMostrada() const;
    // Whether that row is still stored as read; when it is not, the user is
    // told (`pacienteAusente()`). A store that does not answer is no sign
    // that it is gone: the save then meets the store's own error.
    bool filaSigue();
    // Why a history number cannot be used, or "" when it can.
    QString historiaRechazada(const QString &noHistoria);
    // Builds the form once and puts its page frame, header and toolbar in
    // the pane.
    void construir();
    void alojar();
    // False when the store answered with no such patient.
    bool mostrar(const QString &columna, const QString &valor);
    void llenar(const QSqlRecord &fila);
    void ponerPagina(int valor);

    QPointer<FormularioPAC> m_form;
    QPointer<PanelPAC> m_panel;
    int m_proceso = 0;
    bool m_cambios = false;
    // Counts the form's fillings (formularioEnPantalla()).
    quint64 m_vez = 0;
    bool m_mostrando = false;
    QString m_pendienteColumna;
    QString m_pendienteValor;
    // The item a click just gave the focus to: its text is selected once the
    // button is released, unless the user dragged a selection of his own.
    QPointer<QLineEdit> m_seleccionAlSoltar;
    FotoPAC m_foto{*this};
    AdjuntosPAC m_adjuntos{*this};
    ListasPAC m_listas{*this};

public:
    // `ZUVPACvFormImagenCambios`: the photo was chosen or removed since the
    // form was filled; the photo part keeps it, callers read it here.
    bool ZUVPACvFormImagenCambios() const { return m_foto.cambios(); }
};

} // namespace patients
