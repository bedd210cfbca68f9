#pragma once

#include "admin/CatalogoModelo.h"
#include "core/Lanzador.h"
#include "core/PreguntaCambios.h"
#include "core/VentanaSecundaria.h"
#include "data/FilaRetenida.h"
#include "data/Sesion.h"
#include "ui/Colores.h"

#include <functional>

#include <QVector>

class QFrame;
class QLabel;
class QLineEdit;
class QSqlRecord;
class QValidator;

namespace data
{
class Conexion;
struct ResultadoBd;
} // namespace data

namespace ui
{
class BotonPlano;
class Rejilla;
} // namespace ui

namespace admin
{

// What the users and payers windows share: the searchable list on the left,
// the form of numbered fields (title, input, frame), the status picture, the
// Agregar/Eliminar/Guardar bar, the record state and unsaved-changes flag,
// the checks, the frames of saving and deleting, the prompts and the keys.
// A window specialises it by its parameters, its layout and the few steps
// below that only it knows (its statements, its protected record, its checks).
class VentanaCatalogo : public core::VentanaSecundaria
{
    Q_OBJECT

public:
    // The controls are made here; the window places them and adds its fields.
    VentanaCatalogo(const ParametrosCatalogo &parametros, QWidget *padre);
    ~VentanaCatalogo() override;

    CatalogoModelo &modelo() { return m_modelo; }
    const CatalogoModelo &modelo() const { return m_modelo; }
    int ZUVLCvFormDatosProceso() const { return m_modelo.proceso(); }
    bool ZUVCATvFormDatosCambios() const { return m_modelo.cambios(); }

    // The procedure family.
    void proUI_Inicializar();
    void proUI_ListaDatosCargarBD();
    void proUI_ListaDatosFiltrar(const QString &texto);
    void proFormDatos_Limpiar();
    void proFormDatos_Habilitar(bool inBloquear);
    void proFormDatos_Nuevo();
    void proFormDatos_Cambios(bool inCambios);
    bool proFormDatos_Validar();
    bool proFormDatos_ValidarRepetidos(const QString &inCampo, const QString &inValor,
                                       const QString &inValorActual);
    bool proFormDatos_ConfirmarSalida();
    void proFormDatos_Mostrar(const QString &inCampoBuscar, const QString &inTextoBuscar);
    bool proFormDatos_Guardar();
    void proFormDatos_Eliminar();

    // The field's input, title and frame (1-based).
    QLineEdit *itemText(int campo) const { return m_textos.value(campo - 1); }
    QLabel *itemTitulo(int campo) const { return m_titulos.value(campo - 1); }
    QFrame *itemBorde(int campo) const { return m_bordes.value(campo - 1); }
    // The value a field had when the record was shown (its tag).
    QString valorCargado(int campo) const;
    // The record shown, as it was read; no record when none is shown.
    const data::FilaRetenida &filaMostrada() const { return m_fila; }

    // Every way of closing passes the unsaved-changes prompt.
    void done(int resultado) override;

protected:
    struct Derechos {
        bool crear = false;
        bool editar = false;
        bool eliminar = false;
    };
    // The rights of the window parameters, as signed in.
    virtual Derechos derechos() const = 0;
    // The window's own steps of the set-up (after the list is shown).
    virtual void inicializarPropio() {}
    // Further parts of the form (the users window's grids) emptied, locked or
    // unlocked, and set for a new record, with the fields.
    virtual void limpiarPropio() {}
    virtual void habilitarPropio(bool inBloquear) {}
    virtual void nuevoPropio() {}
    // Fills the fields from the record read.
    virtual void llenar(const QSqlRecord &registro) = 0;
    // The record read, as a save over it or its deletion must still find it:
    // by default its key fields and the parameters' identity columns.
    virtual data::FilaRetenida filaLeida(const QSqlRecord &registro) const;
    // After every show, the record found or not.
    virtual void mostradoPropio() {}
    // The window's further check before a save (marks what it refuses).
    virtual bool validarPropio() { return true; }
    // The message that refuses saving (`eliminando` false) or deleting the
    // loaded record, or "".
    virtual QString protegido(bool eliminando) const { return QString(); }
    // A last step before the record is written, after the checks (the users
    // window asks a new account's password); false stops the save quietly.
    virtual bool antesDeEscribir() { return true; }
    // After a successful save, before the saved record is shown again.
    virtual void despuesDeGuardar() {}
    // The INSERT (state 1), or the UPDATE (state 2) of the record as it was
    // read, `filaMostrada()`; the DELETE of the held record `fila`.
    virtual data::ResultadoBd escribir(data::Conexion &c) = 0;
    virtual data::ResultadoBd borrar(data::Conexion &c, const data::FilaRetenida &fila) = 0;
    // The key under which the saved record is shown again.
    virtual QString claveGuardada() const = 0;

    // Inside `escribir` or `borrar`: refuses the change with a message, not as
    // a failure; the transaction is rolled back. Returns the failed result.
    data::ResultadoBd rechazar(const QString &mensaje);
    // Adds field N (in order from 1) with its title, input and frame; the
    // title's required mark (ui::esRequerido) says it must be filled.
    void agregarCampo(QLabel *titulo, QLineEdit *texto, QFrame *borde);
    // The same, made here: the title at (x, y) twips, the frame below it and
    // the input inside; `limite` 0 leaves the length open.
    QLineEdit *agregarCampo(const QString &titulo, int x, int y, int anchoBorde, int anchoTexto,
                            int limite, bool requerido, const QValidator *validador);
    // Caption, size and colours of the window, and the shared controls placed
    // (twips): the list down the left side, the bar along the bottom with the
    // search box and the three buttons.
    void disponer(const QString &titulo, int ancho, int alto);
    static void pintarFondo(QWidget *w, ui::ColorVB color);
    // Makes the window of `crear` the launcher's `codigo`, opened only while
    // the signed-in account holds `acceso`; without it the refusal is told.
    static void registrarConAcceso(core::CodigoVentana codigo, bool data::Sesion::*acceso,
                                   const std::function<QDialog *(QWidget *)> &crear);
    // The record shown now holds `valor` in `columna`, as this window wrote
    // it: still told apart by that column when it was by its value as read.
    void retener(const QString &columna, const QVariant &valor) { m_fila.escrita(columna, valor); }
    void setImagenEstado(QLabel *imagen);
    QLabel *imagenEstado() const { return m_imagenEstado; }
    // Status field on (first word) or off.
    void fijarEstado(bool activo);
    // The record loaded is no longer stored as it was read: the list follows
    // the store, no row of it is the form's any more (a click on the record
    // as it now stands shows it), and the user is told which record it was.
    void registroAusente();

    bool teclaPrevia(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    QFrame *m_listaFrm;
    ui::Rejilla *m_lista;
    QFrame *m_buscarFrm;
    QFrame *m_buscarMarco;
    QLineEdit *m_buscar;
    ui::BotonPlano *m_buscarBorrar;
    ui::BotonPlano *m_botonAgregar;
    ui::BotonPlano *m_botonEliminar;
    ui::BotonPlano *m_botonGuardar;

private:
    // The save; a record gone meanwhile has been told already (Detenido).
    core::ResultadoGuardar guardar();
    void elegirFila(int fila);
    // No record loaded (the one asked for is not stored): a new record for
    // an account that may create one, else the form empty and locked in
    // state 0, with nothing to save or delete.
    void quedarSinRegistro();
    void marcarCambio();
    bool validarClave(int campo);
    // The duplicate offer (core::ofrecerRepetido); Yes shows the record
    // `clave`; `campo`, the field a save found the value in, or null. Always
    // false.
    bool avisarRepetido(const QString &clave, QLineEdit *campo);
    // The list read again from the store, whole: its search emptied.
    void listarTodo();
    QString cadena() const;

    CatalogoModelo m_modelo;
    QVector<QLabel *> m_titulos;
    QVector<QLineEdit *> m_textos;
    QVector<QFrame *> m_bordes;
    QLabel *m_imagenEstado = nullptr;
    // Fields filled or emptied by the window itself do not count as changes.
    int m_sinMarcar = 0;
    QString m_rechazo;
    data::FilaRetenida m_fila;
    // The record the form holds was found gone by a save or a check: what
    // was typed stays, but no row of the list is it.
    bool m_ausente = false;
};

} // namespace admin
