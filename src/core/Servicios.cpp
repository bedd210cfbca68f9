#include "core/Servicios.h"

#include "core/ZUVwAcerca.h"
#include "core/ZUVwAyudas.h"
#include "core/ZUVwContrasena.h"

#include <QtGlobal>

namespace core
{

namespace
{

struct Registro {
    InicioVentanaPrincipal *inicio = nullptr;
    VentanaAPP *ventana = nullptr;
    ModuloPacientes *pacientes = nullptr;
    Documentos *documentos = nullptr;
    RecuperacionDocumentos *recuperacion = nullptr;
};

Registro &registro()
{
    static Registro r;
    return r;
}

template <typename T> T &requerido(T *servicio, const char *nombre)
{
    if (!servicio)
        qFatal("Clinara: falta la implementación de %s; el programa no se instaló completo.",
               nombre);
    return *servicio;
}

} // namespace

void registrar(InicioVentanaPrincipal *s)
{
    registro().inicio = s;
}

void registrar(VentanaAPP *s)
{
    registro().ventana = s;
}

void registrar(ModuloPacientes *s)
{
    registro().pacientes = s;
}

void registrar(Documentos *s)
{
    registro().documentos = s;
}

void registrar(RecuperacionDocumentos *s)
{
    registro().recuperacion = s;
}

InicioVentanaPrincipal &inicioVentanaPrincipal()
{
    return requerido(registro().inicio, "InicioVentanaPrincipal");
}

VentanaAPP &ventanaAPP()
{
    return requerido(registro().ventana, "VentanaAPP");
}

ModuloPacientes &moduloPacientes()
{
    return requerido(registro().pacientes, "ModuloPacientes");
}

Documentos &documentos()
{
    return requerido(registro().documentos, "Documentos");
}

RecuperacionDocumentos &recuperacionDocumentos()
{
    return requerido(registro().recuperacion, "RecuperacionDocumentos");
}

QStringList serviciosFaltantes()
{
    const Registro &r = registro();
    QStringList faltan;
    if (!r.inicio)
        faltan << "InicioVentanaPrincipal";
    if (!r.ventana)
        faltan << "VentanaAPP";
    if (!r.pacientes)
        faltan << "ModuloPacientes";
    if (!r.documentos)
        faltan << "Documentos";
    if (!r.recuperacion)
        faltan << "RecuperacionDocumentos";
    return faltan;
}

void instalar()
{
    ZUVwAyudas::registrar();
    ZUVwAcerca::registrar();
    ZUVwContrasena::registrar();
}

} // namespace core
