#include "core/Servicios.h"

#include "core/Lanzador.h"

#include "core/ZUVwAcerca.h"
#include "core/ZUVwAyudas.h"
#include "core/ZUVwContrasena.h"

#include <QtGlobal>

namespace core
{

namespace
{

template <typename T> T &requerido(T *servicio, const char *nombre)
{
    if (!servicio)
        qFatal("Clinara: falta la implementación de %s; el programa no se instaló completo.",
               nombre);
    return *servicio;
}

template <typename T> bool registrarUnaVez(T *servicio)
{
    T *&ranura = detalle::ranura<T>();
    if (!servicio || ranura)
        return false;
    ranura = servicio;
    return true;
}

} // namespace

namespace detalle
{

#define CLINARA_RANURA(T)                                                                          \
    template <> T *&ranura<T>()                                                                    \
    {                                                                                              \
        static T *servicio = nullptr;                                                              \
        return servicio;                                                                           \
    }
CLINARA_RANURA(InicioVentanaPrincipal)
CLINARA_RANURA(VentanaAPP)
CLINARA_RANURA(ModuloPacientes)
CLINARA_RANURA(Documentos)
CLINARA_RANURA(RecuperacionDocumentos)
CLINARA_RANURA(VisorDocumentos)
CLINARA_RANURA(EditorDocumentos)
CLINARA_RANURA(Administracion)
#undef CLINARA_RANURA

} // namespace detalle

bool registrar(InicioVentanaPrincipal *s)
{
    return registrarUnaVez(s);
}

bool registrar(VentanaAPP *s)
{
    return registrarUnaVez(s);
}

bool registrar(ModuloPacientes *s)
{
    return registrarUnaVez(s);
}

bool registrar(Documentos *s)
{
    return registrarUnaVez(s);
}

bool registrar(RecuperacionDocumentos *s)
{
    return registrarUnaVez(s);
}

bool registrar(VisorDocumentos *s)
{
    return registrarUnaVez(s);
}

bool registrar(EditorDocumentos *s)
{
    return registrarUnaVez(s);
}

bool registrar(Administracion *s)
{
    return registrarUnaVez(s);
}

InicioVentanaPrincipal &inicioVentanaPrincipal()
{
    return requerido(detalle::ranura<InicioVentanaPrincipal>(), "InicioVentanaPrincipal");
}

VentanaAPP &ventanaAPP()
{
    return requerido(detalle::ranura<VentanaAPP>(), "VentanaAPP");
}

ModuloPacientes &moduloPacientes()
{
    return requerido(detalle::ranura<ModuloPacientes>(), "ModuloPacientes");
}

FormularioPaciente formularioPacienteMostrado()
{
    ModuloPacientes *modulo = detalle::ranura<ModuloPacientes>();
    return modulo ? modulo->formularioMostrado() : FormularioPaciente();
}

Documentos &documentos()
{
    return requerido(detalle::ranura<Documentos>(), "Documentos");
}

RecuperacionDocumentos &recuperacionDocumentos()
{
    return requerido(detalle::ranura<RecuperacionDocumentos>(), "RecuperacionDocumentos");
}

VisorDocumentos &visorDocumentos()
{
    return requerido(detalle::ranura<VisorDocumentos>(), "VisorDocumentos");
}

EditorDocumentos &editorDocumentos()
{
    return requerido(detalle::ranura<EditorDocumentos>(), "EditorDocumentos");
}

Administracion &administracion()
{
    return requerido(detalle::ranura<Administracion>(), "Administracion");
}

QStringList serviciosFaltantes()
{
    QStringList faltan;
    if (!detalle::ranura<InicioVentanaPrincipal>())
        faltan << "InicioVentanaPrincipal";
    if (!detalle::ranura<VentanaAPP>())
        faltan << "VentanaAPP";
    if (!detalle::ranura<ModuloPacientes>())
        faltan << "ModuloPacientes";
    if (!detalle::ranura<Documentos>())
        faltan << "Documentos";
    if (!detalle::ranura<RecuperacionDocumentos>())
        faltan << "RecuperacionDocumentos";
    if (!detalle::ranura<VisorDocumentos>())
        faltan << "VisorDocumentos";
    if (!detalle::ranura<EditorDocumentos>())
        faltan << "EditorDocumentos";
    if (!detalle::ranura<Administracion>())
        faltan << "Administracion";
    for (int codigo : codigosVentana())
        if (!ventanaRegistrada(codigo))
            faltan << QString("ventana %1 (%2)").arg(codigo).arg(nombreVentana(codigo));
    return faltan;
}

void instalar()
{
    ZUVwAyudas::registrar();
    ZUVwAcerca::registrar();
    ZUVwContrasena::registrar();
}

} // namespace core
