/*
 * Keeps one slot per service interface, through which the rest of the program reaches
 * implementations it does not link to by name. Registration fills a slot once, the accessors hand
 * out what it holds, and serviciosFaltantes() reports the slots and windows still empty.
 * Registration therefore has to come before the first use of an accessor.
 */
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

// Returns a reference, so callers need no null check: with an empty slot qFatal() ends the program
// and names the service.
template <typename T> T &requerido()
{
    T *servicio = detalle::ranura<T>();
    if (!servicio)
        qFatal("Clinara: falta la implementación de %s; el programa no se instaló completo.",
               detalle::nombre<T>());
    return *servicio;
}

template <typename T> void siFalta(QStringList &faltan)
{
    if (!detalle::ranura<T>())
        faltan << detalle::nombre<T>();
}

// The list is a local static, built on first use, so a registration that runs during static
// initialization already finds it ready.
QStringList &rechazados()
{
    static QStringList nombres;
    return nombres;
}

// The first registration wins; a null pointer or a second service is refused and the slot stays as
// it was. Only the pointer is stored and nothing here deletes it, so the object must outlive its
// use.
template <typename T> bool registrarUnaVez(T *servicio)
{
    // Bound by reference, so that the assignment below changes the slot itself and not a copy of
    // the pointer.
    T *&ranura = detalle::ranura<T>();
    if (!servicio || ranura)
        return false;
    ranura = servicio;
    return true;
}

} // namespace

namespace detalle
{

// Each expansion gives a type its own slot, null until registration, and its name as text through
// #T, which is what the missing and rejected lists show.
#define CLINARA_RANURA(T)                                                                          \
    template <> T *&ranura<T>()                                                                    \
    {                                                                                              \
        static T *servicio = nullptr;                                                              \
        return servicio;                                                                           \
    }                                                                                              \
    template <> const char *nombre<T>()                                                            \
    {                                                                                              \
        return #T;                                                                                 \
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

// registrar() leaves a refusal to its caller, while instalarServicio() has no result and notes it
// in the rejected list instead.
#define CLINARA_REGISTRO(T)                                                                        \
    bool registrar(T *s)                                                                           \
    {                                                                                              \
        return registrarUnaVez(s);                                                                 \
    }                                                                                              \
    void instalarServicio(T *s)                                                                    \
    {                                                                                              \
        anotarRegistro(registrar(s), detalle::nombre<T>());                                        \
    }
CLINARA_REGISTRO(InicioVentanaPrincipal)
CLINARA_REGISTRO(VentanaAPP)
CLINARA_REGISTRO(ModuloPacientes)
CLINARA_REGISTRO(Documentos)
CLINARA_REGISTRO(RecuperacionDocumentos)
CLINARA_REGISTRO(VisorDocumentos)
CLINARA_REGISTRO(EditorDocumentos)
CLINARA_REGISTRO(Administracion)
#undef CLINARA_REGISTRO

bool anotarRegistro(bool aceptado, const QString &nombre)
{
    // A name refused twice is listed twice. The result passes through unchanged, so the call can
    // wrap a registration.
    if (!aceptado)
        rechazados() << nombre;
    return aceptado;
}

QStringList registrosRechazados()
{
    return rechazados();
}

InicioVentanaPrincipal &inicioVentanaPrincipal()
{
    return requerido<InicioVentanaPrincipal>();
}

VentanaAPP &ventanaAPP()
{
    return requerido<VentanaAPP>();
}

ModuloPacientes &moduloPacientes()
{
    return requerido<ModuloPacientes>();
}

FormularioPaciente formularioPacienteMostrado()
{
    // Reads the slot directly, not through requerido(), so that asking without a patients module
    // gives a default form instead of ending the program.
    ModuloPacientes *modulo = detalle::ranura<ModuloPacientes>();
    return modulo ? modulo->formularioMostrado() : FormularioPaciente();
}

Documentos &documentos()
{
    return requerido<Documentos>();
}

RecuperacionDocumentos &recuperacionDocumentos()
{
    return requerido<RecuperacionDocumentos>();
}

VisorDocumentos &visorDocumentos()
{
    return requerido<VisorDocumentos>();
}

EditorDocumentos &editorDocumentos()
{
    return requerido<EditorDocumentos>();
}

Administracion &administracion()
{
    return requerido<Administracion>();
}

QStringList serviciosFaltantes()
{
    QStringList faltan;
    // A new service needs its line here as well as in both macro lists; without it the build still
    // succeeds, but its absence goes unreported until an accessor ends the program.
    siFalta<InicioVentanaPrincipal>(faltan);
    siFalta<VentanaAPP>(faltan);
    siFalta<ModuloPacientes>(faltan);
    siFalta<Documentos>(faltan);
    siFalta<RecuperacionDocumentos>(faltan);
    siFalta<VisorDocumentos>(faltan);
    siFalta<EditorDocumentos>(faltan);
    siFalta<Administracion>(faltan);
    // Windows are registered by code, apart from the slots, so they are checked separately and
    // listed by their description.
    for (int codigo : codigosVentana())
        if (!ventanaRegistrada(codigo))
            faltan << descripcionVentana(codigo);
    return faltan;
}

void instalar()
{
    ZUVwAyudas::registrar();
    ZUVwAcerca::registrar();
    ZUVwContrasena::registrar();
}

} // namespace core
