#pragma once

#include "admin/ModeloPermisos.h"
#include "admin/VentanaCatalogo.h"

#include <QSqlRecord>

class QLabel;

namespace admin
{

// The users window (window code 9): the accounts of `Usuarios`, their access
// to this program and their permission grid; the built-in account
// "Administrador" is never listed, saved or deleted here, and only it sets
// another account's password (F10). A new account is saved with an initial
// password, so no account is left open to whoever types its name.
class APLwUsuarios : public VentanaCatalogo
{
    Q_OBJECT

public:
    explicit APLwUsuarios(QWidget *padre = nullptr);

    static ParametrosCatalogo parametros();
    // Makes it the launcher's window code 9, opened only with the users' access right.
    static void registrar();

    const ModeloPermisos &permisos() const { return m_permisos; }

    // The grid's own procedures.
    void proUI_PermisosCargar();
    void proUI_PermisosLimpiar();
    void proUI_PermisosPredefinir(const QString &inPredefinido);
    // A click on a cell (1-based) of the permission grid or of the Gestionar list.
    void permisosClic(int fila, int columna);
    void gestionarClic(int fila, int columna);
    // F10: the shown account's password, set by "Administrador" only.
    void proContrasenaEstablecer();

    static const char *kGuardaAdministrador;
    static const char *kUltimoAdministrador;
    // The refusal of deleting or renaming an account entries are signed by.
    static QString mensajeAutor(const QString &nombre);

protected:
    Derechos derechos() const override;
    void inicializarPropio() override;
    void limpiarPropio() override;
    void habilitarPropio(bool inBloquear) override;
    void nuevoPropio() override;
    void llenar(const QSqlRecord &registro) override;
    data::FilaRetenida filaLeida(const QSqlRecord &registro) const override;
    void mostradoPropio() override;
    bool validarPropio() override;
    QString protegido(bool eliminando) const override;
    bool antesDeEscribir() override;
    void despuesDeGuardar() override;
    data::ResultadoBd escribir(data::Conexion &c) override;
    data::ResultadoBd borrar(data::Conexion &c, const data::FilaRetenida &fila) override;
    QString claveGuardada() const override;
    bool teclaPrevia(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // A new account, or a name typed other than the stored one: only then does
    // the name rule apply, so that an account stored under an older rule
    // keeps working under its name.
    bool nombreCambiado() const;
    void construir();
    void pintarPermisos();
    void pintarGestionar();
    void marcarCambioPermisos();
    bool permisosEditables() const;
    // The accounts besides "Administrador" that can administer the users
    // (access to this program, Acceso and Editar on "Usuarios"); -1 on failure.
    int administradores(data::Conexion &c, data::ResultadoBd *error) const;
    // Runs `cambio` and refuses it when it leaves no account besides
    // "Administrador" able to administer the users while there was one.
    data::ResultadoBd conservandoAdministrador(data::Conexion &c,
                                               const std::function<data::ResultadoBd()> &cambio);
    // Whether entries carry `nombre` as their author; false with `error` set on failure.
    bool tieneDocumentos(data::Conexion &c, const QString &nombre, data::ResultadoBd *error) const;

    ModeloPermisos m_permisos;
    ui::Rejilla *m_permisosLst = nullptr;
    ui::Rejilla *m_gestionarLst = nullptr;
    QFrame *m_permisosFrm = nullptr;
    QFrame *m_gestionarFrm = nullptr;
    QLabel *m_permisosTtl = nullptr;
    QLabel *m_gestionarTtl = nullptr;
    QLabel *m_todosTtl = nullptr;
    ui::BotonPlano *m_botonTodos = nullptr;
    ui::BotonPlano *m_botonNinguno = nullptr;
    int ZUVCATvIconoON = -1;
    int ZUVCATvIconoOFF = -1;
    int ZUVCATvIconoOX = -1;
    QString m_hashNuevo; // the initial password of the account being created
    // The signed-in account's row as its save here left it, for the session
    // to hold once stored; empty when another account was saved.
    QSqlRecord m_cuentaPropia;
};

} // namespace admin
