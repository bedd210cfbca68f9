/*
 * Gives the design page's tests a host they can steer and inspect without the real structure
 * window. The page reads its state from the plain members of AnfitrionPrueba, and its requests
 * come back as counters, stored values or text lists that a test compares afterwards. The field
 * model is held here and handed to the page by reference, so page and test see the same rows. A
 * test typically builds rows with campoPrueba(), numbers and loads them through cargar(), and
 * creates the page with paginaInstalada().
 */
#pragma once

#include "app/Programa.h"
#include "structures/ModeloCampos.h"
#include "structures/PaginaDiseno.h"

#include <QFile>
#include <QStringList>

#include <memory>

// The structure window's side of a design page, kept in members a test reads,
// and the field rows tests lay out on it.
class AnfitrionPrueba : public structures::AnfitrionDiseno
{
public:
    // Starts at 1, the value the window itself has for a new structure; a test of a stored
    // structure sets 2 before the page reads it.
    int proceso = 1;
    bool cambios = false;
    int ajustes = 0;
    // Begins at -1 so that a request for position 0 can be told from no request.
    int posicionScroll = -1;
    int menusCerrados = 0;
    int filaLista = 0;
    bool configuracion = false;
    // The panel calls in the order they came, "Mostrar" with its row: "Mostrar 3" then "Limpiar"
    // means row 3 was shown before the panel was emptied.
    QStringList panel;
    int plantillaModo = 0;
    bool plantillaCambios = false;
    QStringList eliminados; // "index kind row" per delete asked of the window
    int menuAgregarOcultado = 0;
    bool configuracionHabilitada = true;
    int configuracionPulsada = 0;
    QStringList geometriaPanel; // "action text" per value written into the panel
    int enfoquesMarco = 0;
    structures::ModeloCampos campos;

    int ZUVLCvFormDatosProceso() const override { return proceso; }
    bool ZUVADMvFormDatosCambios() const override { return cambios; }
    void proFormDatos_MarcarCambios(bool c) override { cambios = c; }
    void proFormUI_ScrollAjustar() override { ++ajustes; }
    void fijarPosicionScroll(int posicion) override { posicionScroll = posicion; }
    void proMenu_Cerrar() override { ++menusCerrados; }
    structures::ModeloCampos &PanelCamposLST() override { return campos; }
    int filaListaCampos() const override { return filaLista; }
    void seleccionarFilaListaCampos(int fila) override { filaLista = fila; }
    bool configuracionVisible() const override { return configuracion; }
    void proPanelCampoCFG_Cargar() override { panel << "Cargar"; }
    void proPanelCampoCFG_Mostrar(int fila) override { panel << QString("Mostrar %1").arg(fila); }
    void proPanelCampoCFG_Limpiar() override { panel << "Limpiar"; }
    void proPanelCampoCFG_Deshabilitar() override { panel << "Deshabilitar"; }
    int ZUVADMvPlantillaModo() const override { return plantillaModo; }
    bool ZUVADMvPlantillaCambios() const override { return plantillaCambios; }
    void fijarPlantillaCambios(bool c) override { plantillaCambios = c; }
    void proPanelCampos_Eliminar(int indice, const QString &objeto, int fila) override
    {
        // The request is noted and nothing else: the row stays in `campos`, so a test that needs
        // it gone removes it itself.
        eliminados << QString("%1 %2 %3").arg(indice).arg(objeto).arg(fila);
    }
    void ocultarMenuAgregarCampo() override { ++menuAgregarOcultado; }
    bool configuracionDisponible() const override { return configuracionHabilitada; }
    void pulsarConfiguracion() override { ++configuracionPulsada; }
    void escribirGeometriaPanel(const QString &accion, const QString &texto) override
    {
        geometriaPanel << accion + " " + texto;
    }
    void enfocarDocumentoFRM() override { ++enfoquesMarco; }

    // The rows numbered from 1 in the order given, as a loaded structure's.
    void cargar(QVector<structures::CampoRegistro> filas)
    {
        // `filas` is a copy, so the caller's rows keep their numbers; whatever objINDX they
        // carried is replaced by 1, 2, 3 in the copy.
        for (int i = 0; i < filas.size(); ++i)
            filas[i].objINDX = i + 1;
        campos.cargar(filas);
    }
};

// The design page as the program installs it, hosted by `anfitrion`.
inline std::unique_ptr<structures::PaginaDiseno>
paginaInstalada(structures::AnfitrionDiseno &anfitrion, QWidget *padre = nullptr)
{
    // The installation runs before the factory is asked, so the page comes from the program's own
    // wiring.
    app::instalarPrograma();
    return std::unique_ptr<structures::PaginaDiseno>(
        structures::fabricaPaginaDiseno().crearPagina(anfitrion, padre));
}

// Sizes go left margin, top margin, width, height. objINDX is left alone: cargar() assigns it.
inline structures::CampoRegistro campoPrueba(const QString &nombre, const QString &objeto, float l,
                                             float t, float w, float h, bool activo = true,
                                             bool requerido = false,
                                             const QString &predet = QString(),
                                             const QString &config = QString())
{
    structures::CampoRegistro r;
    r.Campo = nombre;
    r.Titulo = "Título " + nombre;
    r.Objeto = objeto;
    r.MLateral = l;
    r.MSuperior = t;
    r.TAncho = w;
    r.TAlto = h;
    r.Activo = activo;
    r.Requerido = requerido;
    r.DatosPREDET = predet;
    r.DatosCONFIG = config;
    return r;
}

// A file's bytes, empty when it cannot be read.
inline QByteArray leerArchivo(const QString &ruta)
{
    QFile f(ruta);
    // An empty file gives the same result, so a test that must tell them apart checks existence
    // too.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An existing file is replaced, and a short write counts as a failure.
inline bool escribirArchivo(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
