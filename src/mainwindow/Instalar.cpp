#include "mainwindow/Instalar.h"

#include "core/InformeNombres.h"
#include "core/Servicios.h"
#include "mainwindow/APLwAPP.h"
#include "mainwindow/BarraDocumentos.h"
#include "mainwindow/Cierre.h"
#include "mainwindow/ComponentesAPP.h"
#include "mainwindow/ListaDocumentos.h"
#include "mainwindow/PacienteActual.h"

#include <QPointer>

namespace mainwindow
{

namespace
{

// The main window as the rest of the program reaches it: built by the
// sign-in, then asked for its procedures while it lives. Before it exists
// and after it closed, its procedures have nothing to act on.
class EnlaceVentanaPrincipal : public core::InicioVentanaPrincipal, public core::VentanaAPP
{
public:
    QWidget *crearVentanaPrincipal() override
    {
        auto *v = new APLwAPP;
        v->setAttribute(Qt::WA_DeleteOnClose);
        return v;
    }

    bool proIniciar_Interfaz(QWidget *ventana) override
    {
        auto *v = qobject_cast<APLwAPP *>(ventana);
        return v && v->proIniciar_Interfaz();
    }

    void ventanaPrincipalMostrada(QWidget *ventana, const QString &pacienteSolicitado) override
    {
        auto *v = qobject_cast<APLwAPP *>(ventana);
        if (!v)
            return;
        v->componentes()->iniciarSolicitudes();
        // What the last upgrade renamed, told to the Administrador once.
        core::InformeNombres::avisar(v);
        if (!pacienteSolicitado.isEmpty())
            v->componentes()->paciente()->abrirPorNombre(pacienteSolicitado);
    }

    void proAPP_proMenuListaCERRAR() override
    {
        if (APLwAPP *v = ventana())
            v->proAPP_proMenuListaCERRAR();
    }

    void proAPP_proMenusBLOQUEAR() override
    {
        if (PacienteActual *p = paciente())
            p->proAPP_proMenusBLOQUEAR();
    }

    void proAPP_proMenusRESTAURAR() override
    {
        if (PacienteActual *p = paciente())
            p->proAPP_proMenusRESTAURAR();
    }

    void proAPP_proPacienteABRIR(const QString &noHistoria, const QString &nombre) override
    {
        if (PacienteActual *p = paciente())
            p->proAPP_proPacienteABRIR(noHistoria, nombre);
    }

    void proAPP_proPacienteLIMPIAR() override
    {
        if (PacienteActual *p = paciente())
            p->proAPP_proPacienteLIMPIAR();
    }

    QVector<QStringList> filasDocumentosMostradas() override
    {
        APLwAPP *v = ventana();
        return v ? v->componentes()->listaDocumentos()->filasMostradas() : QVector<QStringList>();
    }

    void BarraMenuVerLista1_Item_Click(int indice) override
    {
        if (APLwAPP *v = ventana())
            v->BarraMenuVerLista1_Item_Click(indice);
    }

    int ZUVLCvVisibleMenuLista() override
    {
        APLwAPP *v = ventana();
        return v ? v->ZUVLCvVisibleMenuLista() : 0;
    }

    void ponerTitulo(const QString &titulo) override
    {
        if (APLwAPP *v = ventana())
            v->ponerTitulo(titulo);
    }

    void marcoBajo(const QWidget *encima) override
    {
        if (APLwAPP *v = ventana())
            v->marcoBajo(encima);
    }

    void terminarSesion() override
    {
        if (APLwAPP *v = ventana())
            v->terminarSesion();
    }

    // The program has one main window at a time (a backup sign-in closes the
    // first before it builds the next): the one built last, while it lives.
    static QPointer<APLwAPP> &ventanaActual()
    {
        static QPointer<APLwAPP> actual;
        return actual;
    }

private:
    static APLwAPP *ventana() { return ventanaActual(); }

    static PacienteActual *paciente()
    {
        APLwAPP *v = ventana();
        return v ? v->componentes()->paciente() : nullptr;
    }
};

} // namespace

void anunciarVentana(APLwAPP *ventana)
{
    EnlaceVentanaPrincipal::ventanaActual() = ventana;
}

void instalar()
{
    static EnlaceVentanaPrincipal enlace;
    core::instalarServicio(static_cast<core::InicioVentanaPrincipal *>(&enlace));
    core::instalarServicio(static_cast<core::VentanaAPP *>(&enlace));
}

} // namespace mainwindow
