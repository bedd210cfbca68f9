#pragma once

#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "structures/APLwDocumentosAdmin.h"
#include "structures/ModeloCampos.h"

#include <QStringList>
#include <QVector>

// Field rows and structures for the tests of the structure window's panels.
namespace panelesprueba
{

// A field row at control index `indice`, placed 2 cm in and `indice` * 2 cm
// down, 5 x 0,5 cm, with the size and configuration its kind starts with.
inline structures::CampoRegistro fila(int indice, const QString &nombre, const QString &objeto,
                                      bool activo = true, const QString &predet = QString())
{
    structures::CampoRegistro r;
    r.objINDX = indice;
    r.Campo = nombre;
    r.Titulo = "Título " + nombre;
    r.Objeto = objeto;
    r.MLateral = 2;
    r.MSuperior = float(indice * 2);
    r.TAncho = 5;
    r.TAlto = 0.5f;
    r.Activo = activo;
    r.DatosPREDET = predet;
    r.DatosCONFIG = objeto == "NUMIN" ? "INC:1;MIN:0;MAX:255" : QString();
    r.Tamano = objeto == "TXTCT" ? "50" : objeto.startsWith("NUM") ? "Byte (0 a 255)" : "";
    return r;
}

// A new structure holding `filas`, laid out on the page.
inline void nueva(structures::APLwDocumentosAdmin &w,
                  const QVector<structures::CampoRegistro> &filas)
{
    w.proFormDatos_Nuevo();
    w.PanelCamposLST().cargar(filas);
    w.DocumentoPAG()->proModulo_Documento_LoadLST(0);
}

// A stored structure with one required field "cpo<n>" per kind, in order.
inline bool guardada(const ClinicaPrueba &clinica, const QString &documento,
                     const QStringList &tipos)
{
    if (!clinica.ejecutar("INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) "
                          "VALUES (?, ?, ?)",
                          {documento, "Guardada", true}))
        return false;
    for (int i = 1; i <= tipos.size(); ++i) {
        const QString &tipo = tipos.at(i - 1);
        const QString tamano = tipo == "TXTCT" ? "50" : "Entero (-32.768 a 32.767 )";
        if (!clinica.ejecutar(
                "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
                "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, "
                "Activo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {documento, i, QString("cpo%1").arg(i), "T", tipo, "1", QString::number(i * 2), "5",
                 "0,5", "0,00", tamano, "ZUV5¶¶", "1", true}))
            return false;
    }
    return true;
}

// No structure stored, every right granted, no message seen.
inline bool empezar(ClinicaPrueba &clinica)
{
    if (!clinica.ejecutar("DELETE FROM EstructuraDocumentosD") ||
        !clinica.ejecutar("DELETE FROM EstructuraDocumentos"))
        return false;
    data::reiniciarSesion();
    data::Sesion &s = data::sesion();
    s.ZUVGLvConexionDatos = clinica.cadenaDatos();
    s.ZUVGLvUsuarioNombre = "Administrador";
    s.ZUVGLvSesionFecha = QDate(2024, 3, 5);
    s.ZUVGLvPermisoConfiguracionAcceso = true;
    s.ZUVGLvPermisoDocumentosClinicosCrear = true;
    s.ZUVGLvPermisoDocumentosClinicosImprimir = true;
    clinica.plataforma()->mensajes.clear();
    clinica.plataforma()->respuestas.clear();
    return true;
}

// As `empezar`, with both stores reachable and no payer stored: the
// configuration checks run their queries there.
inline bool empezarConsultas(ClinicaPrueba &clinica)
{
    if (!empezar(clinica))
        return false;
    data::sesion().ZUVGLvConexionReferencia = clinica.cadenaReferencia();
    return clinica.ejecutar("DELETE FROM Entidades");
}

} // namespace panelesprueba
