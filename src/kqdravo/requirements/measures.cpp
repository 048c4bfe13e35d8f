#include "requirements/measures.h"

#include "support/enum_codes.h"

namespace KQR::Dravo {

using namespace dravo60;

namespace {

const EnumCode<eMeasureEnum, Part::Unit::MeasureRef> measures[] = {
    {eMeasureEnumLength, 0},
    {eMeasureEnumArea, 1},
    {eMeasureEnumVolume, 2},
    {eMeasureEnumMass, 3},
    {eMeasureEnumMassDensity, 4},
    {eMeasureEnumFatigueStrengthCoefficient, 5},
    {eMeasureEnumTime, 6},
    {eMeasureEnumAngle, 7},
    {eMeasureEnumVelocity, 8},
    {eMeasureEnumAcceleration, 9},
    {eMeasureEnumForce, 10},
    {eMeasureEnumForcePerUnitLength, 11},
    {eMeasureEnumPressure, 12},
    {eMeasureEnumMoment, 13},
    {eMeasureEnumStress, 14},
    {eMeasureEnumStrain, 15},
    {eMeasureEnumStrainEnergy, 16},
    {eMeasureEnumStrainEnergyDensity, 17},
    {eMeasureEnumTemperature, 18},
    {eMeasureEnumHeatFlux, 19},
    {eMeasureEnumConvectionCoefficient, 20},
    {eMeasureEnumThermalConductivity, 21},
    {eMeasureEnumThermalConductance, 21},  // Shares its number, and none has 32.
    {eMeasureEnumThermalExpansionCoefficient, 22},
    {eMeasureEnumSpecificHeat, 23},
    {eMeasureEnumAngularVelocity, 24},
    {eMeasureEnumAngularAcceleration, 25},
    {eMeasureEnumFatigueLife, 26},
    {eMeasureEnumHeatFlowRate, 27},
    {eMeasureEnumThermalEnergy, 28},
    {eMeasureEnumMassMomentOfInertia, 29},
    {eMeasureEnumDynamicViscosity, 30},
    {eMeasureEnumHeatGeneration, 31},
    {eMeasureEnumConductancePerUnitLength, 33},
    {eMeasureEnumThermalResistance, 34},
    {eMeasureEnumMassFlowRate, 35},
    {eMeasureEnumVolumeFlowRate, 36},
    {eMeasureEnumTemperatureDifference, 37},
    {eMeasureEnumFrequency, 38},
    {eMeasureEnumCoefficientPerUnitLength, 39},
    {eMeasureEnumMomentOfInertiaArea, 40},
    {eMeasureEnumViscousDamping, 41},
    {eMeasureEnumEnergy, 42},
    {eMeasureEnumPower, 43},
    {eMeasureEnumMomentum, 44},
    {eMeasureEnumTemperatureGradient, 45},
    {eMeasureEnumEnergyPerUnitMass, 46},
    {eMeasureEnumDissipationRateOfEnergyPerUnitMass, 47},
    {eMeasureEnumMassFlux, 48},
    {eMeasureEnumMassPerUnitLength, 49},
    {eMeasureEnumMassPerUnitArea, 50},
    {eMeasureEnumElectricCurrent, 51},
    {eMeasureEnumElectricalResistance, 52},
    {eMeasureEnumElectricalResistivity, 53},
    {eMeasureEnumElectricalConductance, 54},
    {eMeasureEnumVoltage, 55},
    {eMeasureEnumVoltagePerTemperature, 56},
    {eMeasureEnumDiffusivity, 57},
    {eMeasureEnumLatentHeatPerMass, 58},
    {eMeasureEnumThermalEnergyPerArea, 59},
    {eMeasureEnumThermalPIDGain, 60},
    {eMeasureEnumThermalPIDIntegralTermConstant, 61},
    {eMeasureEnumThermalPIDDerivativeTermConstant, 62},
    {eMeasureEnumHeadLossCoefficient, 63},
    {eMeasureEnumTsaiWuCoefficient, 64},
    {eMeasureEnumMassLength, 65},
    {eMeasureEnumPerVolume, 66},
};

}  // namespace

Part::Unit::MeasureRef GetMeasureOfEnum(const eMeasureEnum& measure) {
    return codeOf(measure, measures, Part::Unit::noMeasure);
}

}  // namespace KQR::Dravo
